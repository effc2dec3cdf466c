/*
 * Tests the cut at, just below and just past both limits, first on the cutting and quoting
 * functions themselves and then through the message that describes a scene file error.
 */
#include "core/scene/message_value.h"

#include <gtest/gtest.h>

#include <string>

#include "core/scene/scene_file.h"

namespace {

TEST(MessageValue, LongValuesAreCutWithAnEllipsisAndOrdinaryOnesStayWhole) {
    const std::string forty(40, 'v');
    // The 40-byte limit falls between the two bytes of the character, so the cut has to step back
    // to 39 bytes.
    const std::string twoByte = std::string(39, 'u') + "\xc3\xa9" + "tail";  // 'é' at 39..40
    struct Case {
        std::string value;
        std::size_t limit;
        std::string cut;
    };
    const Case cases[] = {
        {"", MESSAGE_VALUE_CHARS, ""},
        {"wide", MESSAGE_VALUE_CHARS, "wide"},
        {forty, MESSAGE_VALUE_CHARS, forty},
        {forty + "w", MESSAGE_VALUE_CHARS, forty + "..."},
        {std::string(100 << 20, 'x'), MESSAGE_VALUE_CHARS, std::string(40, 'x') + "..."},
        // The cut never splits a character of two bytes or more.
        {twoByte, MESSAGE_VALUE_CHARS, std::string(39, 'u') + "..."},
        {std::string(255, 'n'), MESSAGE_NAME_CHARS, std::string(255, 'n')},
        {std::string(256, 'n'), MESSAGE_NAME_CHARS, std::string(255, 'n') + "..."},
    };
    for (const Case& c : cases) {
        // One value is 100 MB long, so the trace takes only its start; otherwise a failure would
        // print it whole.
        SCOPED_TRACE(c.value.substr(0, 60));
        EXPECT_EQ(CutMessageValue(c.value, c.limit), c.cut);
    }
    EXPECT_EQ(QuotedValue("wide"), "'wide'");
    // The dots stand inside the quotes and don't count towards the limit: 41 bytes become 1 + 40 +
    // 3 + 1 = 45.
    EXPECT_EQ(QuotedValue(forty + "w"), "'" + forty + "...'");
    EXPECT_EQ(QuotedName("a/b.sc"), "'a/b.sc'");
}

TEST(MessageValue, AHugeFileNameIsCutInTheReadersMessages) {
    const std::string huge(10 << 20, 'n');
    SceneFileError error;
    // The status selects the wording, and the offset is the byte number that ends the sentence.
    error.status = SceneFileStatus::ShortFile;
    error.offset = 12;
    const std::string message = DescribeSceneFileError(error, huge);
    EXPECT_EQ(message, "'" + std::string(255, 'n') +
                           "...' is damaged or not a scene file: it ends inside a record at byte "
                           "12.");
    EXPECT_EQ(DescribeSceneFileError(error, "s.sc"),
              "'s.sc' is damaged or not a scene file: it ends inside a record at byte 12.");
}

}  // namespace
