/*
 * Opens the picture file of a run and tells the console how that went. The name selects the
 * format, and then either a new file is created or the existing one is checked and its verdict
 * decides. Creating and continuing both leave a status, which is examined once at the end, so
 * their failures are reported in one place.
 */
#include "render/output_file.h"

#include "core/file_io/file_replacement.h"
#include "core/picture/continuation.h"
#include "core/picture/picture_format.h"

// Ok prints nothing. A failed write and a failed replacement share one message, since for the user
// both mean that the picture was not written.
void ReportPictureStatus(Console& console, PictureStatus status, const std::string& name) {
    switch (status) {
        case PictureStatus::Ok:
            return;
        case PictureStatus::CannotCreate:
            console.Print("Could not create '%s'.\n", name.c_str());
            return;
        case PictureStatus::FolderNotWritable:
            console.Print("%s\n",
                          DescribeReplaceStatus(ReplaceStatus::FolderNotWritable, name).c_str());
            return;
        case PictureStatus::WriteFailed:
        case PictureStatus::NotReplaced:
            console.Print("Could not write '%s'.\n", name.c_str());
            return;
        case PictureStatus::NoMemory:
            console.Print("Not enough memory for the picture '%s'.\n", name.c_str());
            return;
    }
}

// The result starts out as Failed, so the early returns for a refusal or a bad status need not set
// it. It becomes Trace only after the status has proved Ok, and NothingToDo for a complete
// picture.
StartedOutput StartOutputFile(Console& console, const std::string& name,
                              const PictureRecord& record, bool continueIt) {
    StartedOutput started;
    PictureStatus status = PictureStatus::Ok;
    // The one place the picture's format is chosen, by the name's ending.
    const PictureFormat& format = PictureFormatOf(name);
    const PictureReplacement replacement = PictureReplacement::AsTraced;
    if (!continueIt) {
        started.file = CreatePictureFile(format, name, record, replacement, &status);
    } else {
        Continuation c = CheckContinuation(name, format, record);
        switch (c.verdict) {
            case ContinuationVerdict::Refused:
                console.Print("Cannot continue '%s': %s; it is left as it is.\n", name.c_str(),
                              c.reason.c_str());
                return started;
            case ContinuationVerdict::Complete:
                console.Print("'%s' is complete: nothing to continue.\n", name.c_str());
                started.start = OutputStart::NothingToDo;
                return started;
            case ContinuationVerdict::Start:
                console.Print("No picture '%s' to continue: tracing every line.\n", name.c_str());
                started.file = CreatePictureFile(format, name, record, replacement, &status);
                break;
            case ContinuationVerdict::Continue: {
                console.Print("Continuing '%s': %d of %d lines are finished.\n", name.c_str(),
                              c.finishedLines, record.height);
                // The caller's record says nothing reliable about finished lines, so a copy takes
                // the count found in the file. With 50 of 200 lines finished, the copy says 50 and
                // the caller is given 50 as well.
                PictureRecord kept = record;
                kept.finishedLines = c.finishedLines;
                started.file = format.continued(name, kept, std::move(c.pixels), &status);
                // The file was found fit to continue, so failing to open it is failing to write.
                if (status == PictureStatus::CannotCreate) {
                    status = PictureStatus::WriteFailed;
                }
                started.finishedLines = c.finishedLines;
                break;
            }
        }
    }
    if (status != PictureStatus::Ok) {
        ReportPictureStatus(console, status, name);
        return started;
    }
    started.start = OutputStart::Trace;
    return started;
}
