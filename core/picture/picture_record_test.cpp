/*
 * Checks the texts of a picture record from both sides. The expected texts are spelled out for a
 * stopped picture, then records are written and read back over several line counts and aspects,
 * and last a good set of texts is spoilt in one place at a time to see which answer
 * ReadRecordTexts gives. The tests all start from the record that Stopped makes.
 */
#include "core/picture/picture_record.h"

#include <gtest/gtest.h>

namespace {

// The hash starts with a zero digit, so its text shows whether the padding to 16 digits works.
PictureRecord Stopped() {
    return {.sceneName = "samples/demo.sc",
            .sceneHash = 0x0123456789abcdefULL,
            .width = 1920,
            .height = 1080,
            .aspect = 1.3,
            .samples = 2,
            .finishedLines = 123};
}

TEST(PictureRecordTest, TextsOfAStoppedAndOfACompletePicture) {
    PictureRecord r = Stopped();
    EXPECT_EQ(RecordTexts(r), (std::vector<RecordText>{
                                  {"Software", "Lumo"},
                                  {"Scene", "samples/demo.sc"},
                                  {"Options", "-x1920 -y1080 -a1.3 -s2"},
                                  {"Scene hash", "0123456789abcdef"},
                                  {"Finished lines", "123 of 1080"},
                              }));
    r.finishedLines = 1080;
    EXPECT_EQ(RecordTexts(r).size(), 4u) << "a complete picture does not say how it came about";
}

TEST(PictureRecordTest, ReadsBackWhatItWrites) {
    // 0, 123 and 1079 write a finished-lines text; 1080 writes none, and the reader then fills in
    // the height.
    for (const int finished : {0, 123, 1079, 1080}) {
        // 0.1 + 0.2 is 0.30000000000000004, which a form with too few digits would turn into 0.3;
        // 1e-300 is written with an exponent.
        for (const double aspect : {1.3, 0.1 + 0.2, 1e-300, 2.0 / 3.0}) {
            PictureRecord r = Stopped();
            r.finishedLines = finished;
            r.aspect = aspect;
            std::vector<RecordText> texts = RecordTexts(r);
            // Put in front, so that reading by position instead of by key would fail.
            texts.insert(texts.begin(), {"Comment", "other texts are passed over"});
            PictureRecord back;
            ASSERT_EQ(ReadRecordTexts(texts, &back), RecordReading::Read);
            EXPECT_EQ(back.sceneName, r.sceneName);
            EXPECT_EQ(back.sceneHash, r.sceneHash);
            EXPECT_EQ(back.width, 1920);
            EXPECT_EQ(back.height, 1080);
            EXPECT_EQ(back.aspect, aspect) << "the aspect reads back as the same double";
            EXPECT_EQ(back.samples, 2);
            EXPECT_EQ(back.finishedLines, finished);
        }
    }
}

TEST(PictureRecordTest, OthersTextsAndDamagedOnes) {
    const std::vector<RecordText> good = RecordTexts(Stopped());
    struct Case {
        const char* what;
        std::string key;
        std::string text;  // replaces the text under key; empty: the text is taken out
        RecordReading reading;
    };
    // The cases reach different checks: 0123456789abcdeg has the right length but stops from_chars
    // at its last character, while "12 of 200" reads well and fails only against the height 1080.
    // A missing scene name still gives Read.
    const Case cases[] = {
        {"another program", "Software", "Painter", RecordReading::NotLumo},
        {"no software named", "Software", "", RecordReading::NotLumo},
        {"options missing", "Options", "", RecordReading::Damaged},
        {"options out of order", "Options", "-y1080 -x1920 -a1.3 -s2", RecordReading::Damaged},
        {"an option without number", "Options", "-x1920 -y1080 -a -s2", RecordReading::Damaged},
        {"an extra option", "Options", "-x1920 -y1080 -a1.3 -s2 -j4", RecordReading::Damaged},
        {"trailing text", "Options", "-x1920 -y1080 -a1.3 -s2x", RecordReading::Damaged},
        {"short hash", "Scene hash", "0123", RecordReading::Damaged},
        {"hash not hex", "Scene hash", "0123456789abcdeg", RecordReading::Damaged},
        {"hash missing", "Scene hash", "", RecordReading::Damaged},
        {"finished beyond the height", "Finished lines", "1081 of 1080", RecordReading::Damaged},
        {"finished of another height", "Finished lines", "12 of 200", RecordReading::Damaged},
        {"finished all of it", "Finished lines", "1080 of 1080", RecordReading::Damaged},
        {"finished negative", "Finished lines", "-1 of 1080", RecordReading::Damaged},
        {"finished unreadable", "Finished lines", "some", RecordReading::Damaged},
        {"no scene name", "Scene", "", RecordReading::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RecordText> texts;
        // Copies the good texts in order, with the one under c.key swapped or dropped.
        for (const RecordText& t : good) {
            if (t.key != c.key) {
                texts.push_back(t);
            } else if (!c.text.empty()) {
                texts.push_back({t.key, c.text});
            }
        }
        PictureRecord back;
        // A width that no case holds, so a write to the record on failure would show.
        back.width = -7;
        EXPECT_EQ(ReadRecordTexts(texts, &back), c.reading);
        if (c.reading != RecordReading::Read) {
            EXPECT_EQ(back.width, -7) << "the record is left alone";
        }
    }
}

}  // namespace
