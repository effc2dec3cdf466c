/*
 * Writes a picture's record as keyed texts and reads such texts back. Reading is strict: the
 * options must come in the order they are written in, and a number must fill its whole word.
 * ReadRecordTexts looks at the software text first, then gathers the rest in a record of its own,
 * which reaches the caller only when all of it has been accepted.
 */
#include "core/picture/picture_record.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace {

// Leading zeros are kept, so a hash of 0x1f is 16 characters long too, as ReadRecordTexts demands;
// the 17th char is the terminator.
std::string HashText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The first text under a repeated key counts. The pointer leads into texts, so it holds only while
// the vector is unchanged.
const std::string* Find(const std::vector<RecordText>& texts, const char* key) {
    for (const RecordText& t : texts) {
        if (t.key == key) {
            return &t.text;
        }
    }
    return nullptr;
}

// Reads the whole of text as one number.
template <class T>
bool Number(const std::string& text, T* value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end;
}

// The words of text between single spaces.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    for (;;) {
        const std::size_t space = text.find(' ', at);
        // At the last word space is npos, and substr cuts the oversized count to the rest of the
        // text. Two spaces in a row give an empty word, which makes ReadOptions fail.
        words.push_back(text.substr(at, space - at));
        if (space == std::string::npos) {
            return words;
        }
        at = space + 1;
    }
}

// The number after the option letter, as "-x1920" holds it.
template <class T>
bool Option(const std::string& word, char letter, T* value) {
    return word.size() > 2 && word[0] == '-' && word[1] == letter && Number(word.substr(2), value);
}

bool ReadOptions(const std::string& text, PictureRecord* r) {
    const std::vector<std::string> w = Words(text);
    return w.size() == 4 && Option(w[0], 'x', &r->width) && Option(w[1], 'y', &r->height) &&
           Option(w[2], 'a', &r->aspect) && Option(w[3], 's', &r->samples);
}

bool ReadFinished(const std::string& text, int height, int* finished) {
    // For "123 of 1080" the match is at 3, so the total starts at 3 + 4 = 7. A count equal to the
    // height is refused, since RecordTexts writes no such text for a complete picture.
    const std::size_t of = text.find(" of ");
    int total = 0;
    return of != std::string::npos && Number(text.substr(0, of), finished) &&
           Number(text.substr(of + 4), &total) && total == height && *finished >= 0 &&
           *finished < height;
}

}  // namespace

std::string AspectText(double aspect) {
    char text[32];
    // to_chars writes no terminator, so the length comes from result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, aspect);
    return std::string(text, result.ptr);
}

std::string OptionsText(const PictureRecord& r) {
    return "-x" + std::to_string(r.width) + " -y" + std::to_string(r.height) + " -a" +
           AspectText(r.aspect) + " -s" + std::to_string(r.samples);
}

std::vector<RecordText> RecordTexts(const PictureRecord& r) {
    std::vector<RecordText> texts = {
        {KEY_SOFTWARE, RECORD_SOFTWARE},
        {KEY_SCENE, r.sceneName},
        {KEY_OPTIONS, OptionsText(r)},
        {KEY_SCENE_HASH, HashText(r.sceneHash)},
    };
    if (!r.Complete()) {
        texts.push_back(
            {KEY_FINISHED, std::to_string(r.finishedLines) + " of " + std::to_string(r.height)});
    }
    return texts;
}

RecordReading ReadRecordTexts(const std::vector<RecordText>& texts, PictureRecord* record) {
    const std::string* software = Find(texts, KEY_SOFTWARE);
    if (software == nullptr || *software != RECORD_SOFTWARE) {
        return RecordReading::NotLumo;
    }
    PictureRecord read;
    const std::string* scene = Find(texts, KEY_SCENE);
    read.sceneName = scene != nullptr ? *scene : "";
    const std::string* options = Find(texts, KEY_OPTIONS);
    const std::string* hash = Find(texts, KEY_SCENE_HASH);
    // The length test is needed because from_chars would take a shorter hash as well.
    if (options == nullptr || !ReadOptions(*options, &read) || hash == nullptr ||
        hash->size() != 16) {
        return RecordReading::Damaged;
    }
    const auto hashRead =
        std::from_chars(hash->data(), hash->data() + hash->size(), read.sceneHash, 16);
    if (hashRead.ec != std::errc() || hashRead.ptr != hash->data() + hash->size()) {
        return RecordReading::Damaged;
    }
    const std::string* finished = Find(texts, KEY_FINISHED);
    // Set after the options are read, as they supply the height.
    read.finishedLines = read.height;
    if (finished != nullptr && !ReadFinished(*finished, read.height, &read.finishedLines)) {
        return RecordReading::Damaged;
    }
    *record = read;
    return RecordReading::Read;
}
