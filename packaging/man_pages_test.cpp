// The manual pages (docs/man/) against the programs: every option a program's usage lists, and
// every exit status the README gives lumo, is in the program's page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#include "testing/file_bytes.h"
#include "testing/paths.h"
#include "testing/run_program.h"

namespace {

std::string Text(const std::string& path) {
    const lumo_test::Bytes bytes = lumo_test::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::string Page(const std::string& program) {
    return Text(lumo_test::SourcePath("docs/man/" + program + ".1"));
}

// The options at the start of the usage's lines ("   -xnnn -ynnn ...": -x, -y).
std::set<std::string> UsageOptions(const std::string& usage) {
    std::set<std::string> options;
    const std::regex line(R"((?:^|\n) +((?:-[a-z][a-z.]* )+))");
    const std::regex option(R"(-([a-z]))");
    for (auto m = std::sregex_iterator(usage.begin(), usage.end(), line);
         m != std::sregex_iterator(); ++m) {
        const std::string part = (*m)[1];
        for (auto o = std::sregex_iterator(part.begin(), part.end(), option);
             o != std::sregex_iterator(); ++o) {
            options.insert((*o)[1]);
        }
    }
    return options;
}

// An option's entry in the page: the tag line of a paragraph (".TP", then ".BI \-x n" or
// ".B \-d", the option also second in the line: "\fP\-y"). name: "x", or "-help" for --help.
bool HasOptionEntry(const std::string& page, const std::string& name) {
    std::string escaped;
    for (char c : name) escaped += c == '-' ? std::string("\\\\-") : std::string(1, c);
    return std::regex_search(page,
                             std::regex("\\.TP\\n\\.BI?[^\\n]*\\\\-" + escaped + "[ n\"\\n]"));
}

TEST(ManPagesTest, EveryOptionOfTheUsageHasItsEntry) {
    const struct {
        const char* program;
        std::vector<std::string> argv;
        std::size_t options;  // how many the usage has
    } cases[] = {
        {"lumo", {lumo_test::LumoPath()}, 8},
        {"lumo-mpi", {lumo_test::BinaryPath("mpi/lumo-mpi"), "--help"}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        lumo_test::RunOptions run;
        if (const char* asan = std::getenv("ASAN_OPTIONS")) {
            // In the sanitizer build lumo-mpi runs without the leak checker: Open MPI gives back
            // little of what it takes, and the checker cannot tell its leaks from ours.
            run.environment.push_back(std::string("ASAN_OPTIONS=") + asan + ":detect_leaks=0");
        }
        const lumo_test::Finished usage = lumo_test::RunProgram(c.argv, run);
        ASSERT_EQ(usage.status, 0);
        const std::set<std::string> options = UsageOptions(usage.out);
        EXPECT_EQ(options.size(), c.options) << usage.out;
        const std::string page = Page(c.program);
        for (const std::string& letter : options) {
            EXPECT_TRUE(HasOptionEntry(page, letter)) << "-" << letter;
        }
    }
    const std::string mpi = Page("lumo-mpi");
    EXPECT_TRUE(HasOptionEntry(mpi, "-help") && HasOptionEntry(mpi, "-version"));
}

TEST(ManPagesTest, LumoScenesCommandsAndLumosStatusesAreInTheirPages) {
    const lumo_test::Finished usage =
        lumo_test::RunProgram({lumo_test::BinaryPath("scene_tool/lumo-scene"), "--help"});
    ASSERT_EQ(usage.status, 0);
    const std::string page = Page("lumo-scene");
    for (const char* command : {"text", "binary", "check"}) {
        EXPECT_NE(usage.out.find(std::string("lumo-scene ") + command), std::string::npos);
        EXPECT_TRUE(std::regex_search(page, std::regex(std::string("\\n\\.BI ") + command)))
            << command;
    }
    EXPECT_TRUE(HasOptionEntry(page, "-help") && HasOptionEntry(page, "-version"));

    // The README's exit statuses of lumo, each an entry under EXIT STATUS.
    const std::string readme = Text(lumo_test::SourcePath("README.md"));
    const std::size_t told = readme.find("Exit status 0 for a traced run");
    ASSERT_NE(told, std::string::npos);
    const std::string paragraph = readme.substr(told, readme.find("\n\n", told) - told);
    const std::string lumo = Page("lumo");
    const std::size_t statuses = lumo.find(".SH \"EXIT STATUS\"");
    ASSERT_NE(statuses, std::string::npos);
    for (const char* status : {"0", "255"}) {
        EXPECT_NE(paragraph.find(std::string(" ") + status + " "), std::string::npos) << status;
        EXPECT_NE(lumo.find(std::string(".TP\n.B ") + status + "\n", statuses), std::string::npos)
            << status;
    }
    // Every page names its program and the sections the others share.
    for (const char* program : {"lumo", "lumowin", "lumo-scene", "lumo-mpi"}) {
        const std::string text = Page(program);
        for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION",
                                    ".SH \"EXIT STATUS\"", ".SH EXAMPLES"}) {
            EXPECT_NE(text.find(section), std::string::npos) << program << " " << section;
        }
    }
}

}  // namespace
