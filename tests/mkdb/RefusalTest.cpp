// Bad sources: the command names file, line and problem, exits non-zero and leaves no
// database file, whole or partial.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../db/ByteFixture.h"

namespace quilmora::mkdb {
namespace {

using db::test::TempDir;

// Supplies verb 1, form 0 to sources that need a valid line first: the repeated form clashes with
// it, and rows naming verb 2 have a known verb beside the unknown one. It also pushes the bad line
// down to 2 or 3.
constexpr const char* kGoodVerb = "V\t1\t0\t10000\tלִכְתּוֹב\tלכתוב\n";

struct Refusal {
    const char* name;
    std::string source;
    // Counted from 1 within source alone; the test adds the header line in front and corrects for
    // it.
    int line;
    const char* problem;  // part of the message
};

const Refusal kRefusals[] = {
    {"record of 512 bytes",
     std::string(kGoodVerb) + "V\t1\t1\t10000\t" + std::string(492, 'a') + "\n", 2, "at most 511"},
    {"form given twice", std::string(kGoodVerb) + "# again\nV\t1\t0\t10000\tx\n", 3, "given twice"},
    {"table number below 10000", "V\t1\t0\t9999\n", 1, "outside 10000..79999"},
    {"table number above 79999", "V\t1\t0\t80000\n", 1, "outside 10000..79999"},
    {"search text of 40 bytes", "S\t1001\t0\t0\t" + std::string(40, 'a') + "\n", 1, "at most 39"},
    {"row naming an unknown verb",
     std::string(kGoodVerb) + "G\t1\t0\t0\tслово\nG\t1\t2\t0\tслово\n", 3, "verb 2"},
    {"Russian letter in a Hebrew field", "V\t1\t0\t10000\tкот\n", 1, "code page 1255"},
    {"Hebrew letter in a Russian field", "S\t1001\t0\t0\tכתב\n", 1, "code page 1251"},
    {"invalid UTF-8", "V\t1\t0\t10000\t\xFF\n", 1, "not valid UTF-8"},
    {"number with letters", "V\t1x\t0\t10000\n", 1, "verb id '1x'"},
    {"form number beyond 16 bits", "V\t1\t65536\t10000\n", 1, "form number"},
    {"unknown line kind", "X\t1\n", 1, "unknown line kind 'X'"},
    {"Russian letter in an English row", "EG\t1\t0\t0\tписать\n", 1, "outside ASCII"},
    {"escaped high byte in an English search text", "ES\t1001\t0\t0\twrite\\xE9\n", 1,
     "outside ASCII"},
    {"English search text of 40 bytes", "ES\t1001\t0\t0\t" + std::string(40, 'a') + "\n", 1,
     "at most 39"},
    {"English row naming an unknown verb",
     std::string(kGoodVerb) + "EG\t1\t0\t0\twrite\nEG\t1\t2\t0\tto write\n", 3, "verb 2"},
    {"too few fields", "G\t1\t0\n", 1, "expected 3 numbers"},
    {"too many fields", "S\t1\t0\t0\ta\tb\n", 1, "too many fields"},
    {"unknown escape", "S\t1\t0\t0\ta\\q\n", 1, "unknown escape"},
    {"zero byte in a text", "S\t1\t0\t0\ta\\x00b\n", 1, "zero byte"},
};

// A file that cannot be opened reads as an empty string, with no error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs quilmora-mkdb build OUT SOURCE; returns the exit status and the error output.
int RunBuild(const std::string& out, const std::string& source, std::string& stderrText,
             const std::string& errFile) {
    // The single quotes keep paths with spaces in one piece, so no path may hold a single quote
    // itself. The error output goes to a file because std::system hands back only a status.
    const std::string command = std::string("'") + QUILMORA_PROGRAM_DIR +
                                "/quilmora-mkdb' build '" + out + "' '" + source + "' 2>'" +
                                errFile + "'";
    const int status = std::system(command.c_str());
    stderrText = ReadAll(errFile);
    // -1 stands for a command that did not exit normally; it cannot be mistaken for an exit
    // status, which is 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RefusalTest, EachBadInputNamesFileAndLineAndWritesNothing) {
    for (const auto& r : kRefusals) {
        SCOPED_TRACE(r.name);
        // A new folder for each source, so an output folder found at the end can only come from
        // this run.
        TempDir dir;
        // The extra comment line also shows that the tool counts lines it skips.
        const std::string source = dir.Write("bad.tsv", "# header line\n" + r.source);
        const std::string out = dir.File("out");
        std::string message;
        EXPECT_NE(RunBuild(out, source, message, dir.File("err.txt")), 0);
        const std::string where = source + ":" + std::to_string(r.line + 1) + ": ";
        EXPECT_NE(message.find(where), std::string::npos) << message;
        // Checked apart from the position, since a non-zero exit alone would not tell this refusal
        // from another failure.
        EXPECT_NE(message.find(r.problem), std::string::npos) << message;
        EXPECT_FALSE(std::filesystem::exists(out)) << "no folder, no file";
    }
}

TEST(RefusalTest, FailedBuildLeavesAnExistingFolderAsItWas) {
    TempDir dir;
    const std::string good = dir.Write("good.tsv", kGoodVerb);
    const std::string out = dir.File("out");
    std::string message;
    // An assertion that stops the test, as the rest compares against the databases this build
    // made.
    ASSERT_EQ(RunBuild(out, good, message, dir.File("err.txt")), 0) << message;
    const std::string before = ReadAll(out + "/hebrew.db");

    // Only the path is made here; no file is written to it, so the build fails before it has a
    // line to report.
    const std::string missing = dir.File("missing.tsv");
    EXPECT_NE(RunBuild(out, missing, message, dir.File("err.txt")), 0);
    EXPECT_NE(message.find(missing + ": cannot open"), std::string::npos) << message;
    // Table number 1 is below 10000, so this source opens but is refused while its content is
    // checked.
    const std::string bad = dir.Write("bad.tsv", "V\t1\t0\t1\n");
    EXPECT_NE(RunBuild(out, bad, message, dir.File("err.txt")), 0);
    // Compared after both failures, so neither may have touched the file.
    EXPECT_EQ(ReadAll(out + "/hebrew.db"), before);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out)) {
        ++files;
    }
    // One file each for hebrew, russian, rusearch, english and ensearch; a leftover from either
    // failed build would raise the count.
    EXPECT_EQ(files, 5u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace quilmora::mkdb
