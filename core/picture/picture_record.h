#pragma once

// What a picture file tells about the run that traced it, besides its pixels: the program, the
// scene (its file name and a hash of its bytes), the options that decide the pixels and, for a
// run that was stopped, how many lines are finished from the bottom up. A later run reads it
// back to check that it continues the very same picture.
//
// The record is kept as a few texts under fixed keys, the same in both picture kinds: PNG text
// chunks, and "key: text" comment lines in a TGA extension area.

#include <cstdint>
#include <string>
#include <vector>

struct PictureRecord {
    std::string sceneName;
    std::uint64_t sceneHash = 0;
    int width = 0;
    int height = 0;
    double aspect = 0.0;  // the aspect the rows were traced with (never the 0 of "the scene's")
    int samples = 1;      // n of the n x n rays per pixel
    int finishedLines = 0;

    bool Complete() const { return finishedLines >= height; }
};

struct RecordText {
    std::string key;
    std::string text;
    bool operator==(const RecordText&) const = default;
};

constexpr char RECORD_SOFTWARE[] = "Lumo";

// The keys, in the order the texts are written.
constexpr char KEY_SOFTWARE[] = "Software";
constexpr char KEY_SCENE[] = "Scene";
constexpr char KEY_OPTIONS[] = "Options";
constexpr char KEY_SCENE_HASH[] = "Scene hash";
constexpr char KEY_FINISHED[] = "Finished lines";

// An aspect in the shortest form that reads back as the same double: "1.3".
std::string AspectText(double aspect);

// "-x1920 -y1080 -a1.3 -s2": the options that decide the pixels, the aspect in the shortest
// form that reads back as the same double. The thread count and the display are left out, as
// they change nothing in the picture.
std::string OptionsText(const PictureRecord& record);

// Software, scene, options and scene hash; the finished lines ("123 of 1080") only when the
// picture is not complete, so a complete picture's texts do not tell how it came about.
std::vector<RecordText> RecordTexts(const PictureRecord& record);

enum class RecordReading {
    Read,
    NotLumo,  // no "Software" text naming lumo
    Damaged,  // lumo's, but a text is missing or does not read
};

// The record of texts written by RecordTexts (in any order, among other texts). The scene name
// is informational and may be missing or cut short. Without a finished-lines text the picture
// is complete.
RecordReading ReadRecordTexts(const std::vector<RecordText>& texts, PictureRecord* record);
