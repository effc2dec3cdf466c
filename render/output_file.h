#pragma once

// Starting the picture file of a run (-o): a new one, or with -c the stopped one continued after
// the checks of continuation.h, with what the console says about it. The lumo run uses it, and
// so can any program that traces the same pictures.

#include <memory>
#include <string>

#include "core/picture/picture_record.h"
#include "core/picture/picture_file.h"
#include "platform/dos/console.h"

enum class OutputStart {
    Trace,        // file is open; tracing starts after its finished lines
    NothingToDo,  // -c on a complete picture
    Failed,       // refused or not created; the console said why
};

struct StartedOutput {
    OutputStart start = OutputStart::Failed;
    std::unique_ptr<PictureFile> file;
    int finishedLines = 0;
};

// record: the run's picture (its finished lines are not looked at).
StartedOutput StartOutputFile(Console& console, const std::string& name,
                              const PictureRecord& record, bool continueIt);

// "Could not write '%s'." and its kin, for a status that is not Ok.
void ReportPictureStatus(Console& console, PictureStatus status, const std::string& name);
