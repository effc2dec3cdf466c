/*
 * Turns the outcome of a read or write into one sentence for the user. The status picks the
 * sentence; the offset in it is the byte where reading stopped or, for a failed write, the number
 * of bytes written. The file name is quoted in the sentence, and where the content is refused its
 * extension also decides which kind of file was expected.
 */
#include <cstdio>
#include <string>

#include "core/scene/letter_case.h"
#include "core/scene/message_value.h"
#include "core/scene/scene_file.h"

namespace {

// The kind of file the name suggests, for the message.
std::string KindOf(const std::string& fileName) {
    // The article is part of the result because it differs by kind. A name with none of these
    // endings, or with no extension, counts as a scene file.
    if (EndsWithIgnoringCase(fileName, ".ob")) return "an object file";
    if (EndsWithIgnoringCase(fileName, ".tx")) return "a texture file";
    if (EndsWithIgnoringCase(fileName, ".co")) return "a colour-table file";
    return "a scene file";
}

}  // namespace

std::string DescribeSceneFileError(const SceneFileError& error, const std::string& fileName) {
    const std::string name = QuotedName(fileName);
    const std::string at = std::to_string(error.offset);
    const std::string damaged = name + " is damaged or not " + KindOf(fileName) + ": ";
    switch (error.status) {
        case SceneFileStatus::Ok:
            return name + " was read completely.";
        case SceneFileStatus::ShortFile:
            return damaged + "it ends inside a record at byte " + at + ".";
        case SceneFileStatus::ReadError:
            return "Could not read " + name + ": the read failed at byte " + at + ".";
        case SceneFileStatus::TooDeep:
            return damaged + "its objects are nested deeper than " +
                   std::to_string(MAX_OBJECT_NESTING) + " levels at byte " + at + ".";
        case SceneFileStatus::NoMemory:
            return "Not enough memory to read " + name + " (at byte " + at + ").";
        case SceneFileStatus::WriteError:
            return "Could not write " + name + ": the write failed after " + at + " bytes.";
        case SceneFileStatus::TreeTooDeep:
            return "Could not write " + name + ": its objects are nested deeper than " +
                   std::to_string(MAX_OBJECT_NESTING) + " levels, which no reader accepts.";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return name + ": unknown error.";
}
