/*
 * Checks the exact bytes the spinner writes in each charset, read back from a temporary file, and
 * how a request that finds no memory ends the program.
 */
#include "render/record_allocator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "render/exit_status.h"
#include "testing/file_bytes.h"

namespace {

TEST(LumoAllocatorTest, EveryRecordAdvancesTheSpinner) {
    struct Case {
        ConsoleCharset charset;
        std::string spun;
    };
    // Six records go once round the four characters and two steps further; the horizontal line
    // takes three bytes in UTF-8 and one otherwise.
    const Case cases[] = {
        {ConsoleCharset::Utf8, "|\r/\r\xE2\x94\x80\r\\\r|\r/\r"},
        {ConsoleCharset::Bytes, "|\r/\r\xC4\r\\\r|\r/\r"},
    };
    for (const Case& c : cases) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        Console console(file, c.charset);
        LumoAllocator alloc(console);
        for (int i = 0; i < 6; ++i) {
            void* record = alloc.Allocate(sizeof(ED_OBJ));
            ASSERT_NE(record, nullptr);
            alloc.Release(static_cast<RECORD*>(record));
        }
        EXPECT_EQ(lumo_test::WrittenText(file), c.spun);
        std::fclose(file);
    }
}

void* NoMemory(std::size_t) { return nullptr; }

void AllocateWithoutMemory() {
    // EXPECT_EXIT matches what the child process writes to stderr, so the console must print
    // there.
    Console console(stderr, ConsoleCharset::Utf8);
    LumoAllocator alloc(console, NoMemory);
    alloc.Allocate(118);
}

TEST(LumoAllocatorDeathTest, ExhaustedHeapEndsTheProgramWithTheMessage) {
    EXPECT_EXIT(AllocateWithoutMemory(), testing::ExitedWithCode(EXIT_STATUS_FAILED),
                "   \nFehler: Konnte 118 bytes nicht allokieren !\n");
}

}  // namespace
