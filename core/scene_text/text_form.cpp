/*
 * Loads and saves scenes, objects, texture lists and colour tables in binary or text form, passing
 * each record as a void pointer beside a SceneFileKind that says what it points to. Reading takes
 * the form from the file name, or from the first byte when the name does not settle it, and then
 * calls the matching reader. Saving writes in the form the caller gives, through a FileReplacement
 * that is committed only after the record has been written. The casts check nothing, so a record
 * must travel with its own kind. Failures come back as a null, false or SaveResult, with a
 * sentence in the message.
 */
#include "core/scene_text/text_form.h"

#include <sys/stat.h>

#include <cstring>
#include <new>

#include "core/file_io/file_replacement.h"
#include "core/scene/letter_case.h"
#include "core/scene/message_value.h"
#include "core/scene/scene_file.h"

namespace {

// An ending added here also needs a line in KindOfBinaryName, which takes every ending it does not
// list for a scene.
bool IsBinaryFileName(const std::string& name) {
    return EndsWithIgnoringCase(name, ".sc") || EndsWithIgnoringCase(name, ".ob") ||
           EndsWithIgnoringCase(name, ".tx") || EndsWithIgnoringCase(name, ".co");
}

// Text begins with a printable character, a tab, a line end or the first byte of a UTF-8
// byte-order mark.
bool StartsText(int c) {
    // The value comes from getc, so the byte 0xEF arrives as 239 and not as a negative char. Any
    // other byte above 0x7E counts as binary.
    return (c >= 0x20 && c <= 0x7E) || c == '\t' || c == '\n' || c == '\r' || c == 0xEF;
}

// Every byte from the file's position on; false on a read error. A regular file is read
// straight into the text, the rest of any file piece by piece; std::bad_alloc when memory
// runs out.
bool ReadRest(std::FILE* file, std::string* text) {
    struct stat status {};
    const long at = std::ftell(file);
    // A pipe has no position, so ftell gives -1 and the loop below does all the reading. For a
    // regular file of 100 bytes at position 4, the text is sized to 96 at once.
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) && at >= 0 &&
        status.st_size > at) {
        text->resize(static_cast<std::size_t>(status.st_size - at));
        // The second resize cuts the text to what was really read, in case the file shrank after
        // fstat.
        text->resize(std::fread(text->data(), 1, text->size(), file));
    }
    // This also runs after the read above, to pick up bytes added since fstat measured the file.
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, got);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    return !std::ferror(file);
}

void* ReadBinary(RecordAllocator& alloc, std::FILE* file, SceneFileKind kind,
                 SceneFileError* error) {
    switch (kind) {
        case SceneFileKind::Scene:
            return ReadScene(alloc, file, error);
        case SceneFileKind::Object:
            return ReadObject(alloc, file, error);
        case SceneFileKind::TextureList:
            return ReadTextureList(alloc, file, error);
        case SceneFileKind::ColourTable:
            return ReadColourList(alloc, file, error);
    }
    return nullptr;
}

// Reads a binary file, or a text file of the kind expected (any kind when kind is null, which
// then receives the kind found).
void* ReadEither(RecordAllocator& alloc, std::FILE* file, const std::string& name,
                 SceneFileKind expected, SceneFileKind* found, std::string* message) {
    // FormOfFile puts back the byte it looks at, so both readers still start at the file's first
    // unread byte.
    if (FormOfFile(name, file) == SceneFileForm::Binary) {
        SceneFileError error;
        void* record = ReadBinary(alloc, file, expected, &error);
        if (record == nullptr) *message = DescribeSceneFileError(error, name);
        // A binary file's kind is taken from the caller's expectation, not from its contents, and
        // it is set even when the read failed.
        if (found != nullptr) *found = expected;
        return record;
    }
    std::string text;
    try {
        if (!ReadRest(file, &text)) {
            *message = "Could not read " + QuotedName(name) + ".";
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        *message = DescribeSceneTextError({SceneTextStatus::NoMemory, 0, 0, ""}, name);
        return nullptr;
    }
    SceneTextError error;
    void* record = found != nullptr ? ReadAnyText(alloc, text, found, &error)
                                    : ReadTextOfKind(alloc, text, expected, &error);
    if (record == nullptr) *message = DescribeSceneTextError(error, name);
    return record;
}

// A scene or an object is dereferenced here, so its record must not be null; the two lists are
// handed on as head pointers.
bool WriteText(SceneTextStyle style, SceneFileKind kind, const void* record, std::string* text,
               SceneFileStatus* refusal) {
    switch (kind) {
        case SceneFileKind::Scene:
            return WriteSceneText(*static_cast<const SCENE*>(record), style, text, refusal);
        case SceneFileKind::Object:
            return WriteObjectText(*static_cast<const ED_OBJ*>(record), style, text, refusal);
        case SceneFileKind::TextureList:
            return WriteTextureListText(static_cast<const TEX*>(record), style, text, refusal);
        case SceneFileKind::ColourTable:
            return WriteColourListText(static_cast<const COL*>(record), style, text, refusal);
    }
    return false;
}

bool WriteBinary(std::FILE* file, SceneFileKind kind, const void* record, SceneFileError* error) {
    switch (kind) {
        case SceneFileKind::Scene:
            return WriteScene(file, static_cast<const SCENE*>(record), error);
        case SceneFileKind::Object:
            return WriteObject(file, static_cast<const ED_OBJ*>(record), error);
        case SceneFileKind::TextureList:
            return WriteTextureList(file, static_cast<const TEX*>(record), error);
        case SceneFileKind::ColourTable:
            return WriteColourList(file, static_cast<const COL*>(record), error);
    }
    return false;
}

}  // namespace

bool IsTextFileName(const std::string& name) {
    return EndsWithIgnoringCase(name, ".yaml") || EndsWithIgnoringCase(name, ".yml") ||
           EndsWithIgnoringCase(name, ".json");
}

// The name outranks the contents: a file ending in .yaml is text whatever its first byte. An empty
// file with an unknown ending counts as binary.
SceneFileForm FormOfFile(const std::string& name, std::FILE* file) {
    if (IsTextFileName(name)) return SceneFileForm::Text;
    if (IsBinaryFileName(name)) return SceneFileForm::Binary;
    const int first = std::getc(file);
    if (first == EOF) return SceneFileForm::Binary;
    // One byte of push-back is all that the C library guarantees, so the test may look no further
    // than the first byte.
    std::ungetc(first, file);
    return StartsText(first) ? SceneFileForm::Text : SceneFileForm::Binary;
}

SceneFileKind KindOfBinaryName(const std::string& name) {
    if (EndsWithIgnoringCase(name, ".ob")) return SceneFileKind::Object;
    if (EndsWithIgnoringCase(name, ".tx")) return SceneFileKind::TextureList;
    if (EndsWithIgnoringCase(name, ".co")) return SceneFileKind::ColourTable;
    return SceneFileKind::Scene;
}

void* ReadFileOfKind(RecordAllocator& alloc, std::FILE* file, const std::string& name,
                     SceneFileKind kind, std::string* message) {
    return ReadEither(alloc, file, name, kind, nullptr, message);
}

// The kind drawn from the name matters only for a binary file; a text file shows its own kind.
void* ReadAnyFile(RecordAllocator& alloc, std::FILE* file, const std::string& name,
                  SceneFileKind* kind, std::string* message) {
    return ReadEither(alloc, file, name, KindOfBinaryName(name), kind, message);
}

// The release calls get the address of a local copy, so the caller's pointer keeps its old value
// and must not be used afterwards.
void ReleaseRecordOfKind(RecordAllocator& alloc, SceneFileKind kind, void* record) {
    if (record == nullptr) return;
    switch (kind) {
        case SceneFileKind::Scene:
            ReleaseScene(alloc, static_cast<SCENE*>(record));
            break;
        case SceneFileKind::Object: {
            auto* object = static_cast<ED_OBJ*>(record);
            // The object stands as the head of its own list and as the member to release.
            ReleaseObject(alloc, &object, object);
            break;
        }
        case SceneFileKind::TextureList: {
            auto* head = static_cast<TEX*>(record);
            ReleaseTextureList(alloc, &head);
            break;
        }
        case SceneFileKind::ColourTable: {
            auto* head = static_cast<COL*>(record);
            ReleaseList(alloc, &head);
            break;
        }
    }
}

// Unlike reading, saving has no first byte to consult, so any name without a text ending gives
// binary: "a.JSON" is JSON text, "a.yml" is YAML, "a" is binary. The style beside Binary is a
// filler that WriteFileOfKind does not read.
SaveForm SaveFormOfName(const std::string& name) {
    if (!IsTextFileName(name)) return {SceneFileForm::Binary, SceneTextStyle::Yaml};
    return {SceneFileForm::Text,
            EndsWithIgnoringCase(name, ".json") ? SceneTextStyle::Json : SceneTextStyle::Yaml};
}

bool WriteFileOfKind(std::FILE* file, const std::string& name, SaveForm form, SceneFileKind kind,
                     const void* record, std::string* message) {
    SceneFileError error;
    bool written = false;
    if (form.form == SceneFileForm::Text) {
        std::string text;
        // The whole text is built in memory first, so a refused record puts no byte into the file.
        written = WriteText(form.style, kind, record, &text, &error.status);
        if (written) {
            // The offset counts the bytes handed over, as the binary writer counts them.
            error.offset = static_cast<long>(std::fwrite(text.data(), 1, text.size(), file));
            // fwrite may only fill the stream's buffer, so a full disk can first show up at
            // fflush.
            written = error.offset == static_cast<long>(text.size()) && std::fflush(file) == 0;
            if (!written) error.status = SceneFileStatus::WriteError;
        }
    } else {
        written = WriteBinary(file, kind, record, &error);
    }
    if (!written) {
        // A failure that left no status would otherwise be described as Ok.
        if (error.status == SceneFileStatus::Ok) error.status = SceneFileStatus::WriteError;
        *message = DescribeSceneFileError(error, name);
        // The text form nests fewer levels than the binary form, whose limit the sentence names.
        if (form.form == SceneFileForm::Text && error.status == SceneFileStatus::TreeTooDeep) {
            *message = "Could not write " + QuotedName(name) +
                       ": its objects are nested deeper than " + std::to_string(MAX_TEXT_NESTING) +
                       " levels, more than a text file holds.";
        }
    }
    return written;
}

// The order is Begin, write, Commit, and each step runs only if the one before it succeeded.
// CannotCreate is kept apart from Failed, so the caller can tell a file that never came into being
// from other failures.
SaveResult SaveFileOfKind(const std::string& name, SaveForm form, SceneFileKind kind,
                          const void* record, std::string* message) {
    FileReplacement out;
    switch (const ReplaceStatus begun = out.Begin(name)) {
        case ReplaceStatus::Ok:
            break;
        case ReplaceStatus::CannotCreate:
            *message = out.error() != 0
                           ? "Could not create '" + name + "': " + std::strerror(out.error()) + "."
                           : DescribeReplaceStatus(begun, name);
            return SaveResult::CannotCreate;
        case ReplaceStatus::WriteFailed:  // not even room for the new file's name
            *message = DescribeSceneFileError({SceneFileStatus::WriteError, 0}, name);
            return SaveResult::Failed;
        case ReplaceStatus::FolderNotWritable:
        case ReplaceStatus::NotReplaced:
            *message = DescribeReplaceStatus(begun, name);
            return SaveResult::Failed;
    }
    // A refused tree or a failed write abandons the new file with out.
    if (!WriteFileOfKind(out.file(), name, form, kind, record, message)) return SaveResult::Failed;
    // Writing without an error is not yet a save: Commit can still fail, and a WriteFailed from it
    // is reported with the count of bytes written.
    const ReplaceStatus committed = out.Commit();
    if (committed == ReplaceStatus::Ok) return SaveResult::Saved;
    *message = committed == ReplaceStatus::WriteFailed
                   ? DescribeSceneFileError(
                         {SceneFileStatus::WriteError, static_cast<long>(out.bytes())}, name)
                   : DescribeReplaceStatus(committed, name);
    return SaveResult::Failed;
}
