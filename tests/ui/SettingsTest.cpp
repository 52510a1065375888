// The settings file: typed values survive a new run, the file is written whole, every kind
// of bad file gives no values and a line on standard error, and the folder follows the
// environment.

#include "ui/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../db/ByteFixture.h"
#include "Fixture.h"
#include "ui/KeyFile.h"

namespace quilmora::ui::testing {
namespace {

using db::test::TempDir;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are for an exact comparison. A file that cannot be opened
// reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // A null value removes the variable, while an empty string sets it to empty; the path test
    // needs both. The old value is copied because setenv may invalidate the pointer getenv
    // returned. The name is kept only as a pointer, so it must outlive the object, as a literal
    // does.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

  private:
    const char* m_name;
    // Empty when the variable was not set before, in which case the destructor removes it again
    // instead of leaving it empty.
    std::optional<std::string> m_old;
};

class SettingsTest : public HeadlessTest {};

TEST_F(SettingsTest, ValuesLastIntoTheNextRunAndTheFileIsWrittenWhole) {
    TempDir dir;
    const std::string path = dir.File("quilmora/settings.ini");  // the folder is made
    {
        // The block ends the first Settings before the second one opens the path, so the values
        // below can only come from the file.
        Settings s;
        s.Open(path);
        EXPECT_FALSE(s.GetInt("uiLanguage"));  // no file yet: start values
        EXPECT_TRUE(s.SetInt("uiLanguage", 2));
        EXPECT_TRUE(s.SetBool("zoom", true));
        EXPECT_TRUE(s.SetString("pageFont", " tm\\x\n"));
    }
    Settings s;
    s.Open(path);
    EXPECT_EQ(s.GetInt("uiLanguage"), 2);
    EXPECT_EQ(s.GetBool("zoom"), true);
    EXPECT_EQ(s.GetString("pageFont"), " tm\\x\n");
    // Keys come out in alphabetical order, not the order they were set in. The leading space is
    // written as \s, the backslash is doubled and the newline becomes \n, so a value stays on one
    // line and keeps its outer spaces.
    EXPECT_EQ(ReadAll(path), "[Settings]\npageFont=\\stm\\\\x\\n\nuiLanguage=2\nzoom=true\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask leaves the permission bits: read and write for the owner, nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         fs::directory_iterator(fs::path(path).parent_path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(SettingsTest, ValuesThatDoNotParseReadAsMissing) {
    TempDir dir;
    // The file is well formed as a whole, so a value that does not parse is lost alone and its
    // neighbours still count. "2x" fails because the entire value has to be a number, and the 3
    // under [Other] does not stand in for it.
    const std::string path = dir.Write(
        "settings.ini",
        "# written by hand\n[Other]\nuiLanguage=3\n[Settings]\nuiLanguage = 2x\nzoom=yes\n"
        "inputMode=1\ninputMode[ru]=2\nleftAlignedList=1\npageFont=a\\qb\n");
    Settings s;
    s.Open(path);
    EXPECT_FALSE(s.GetInt("uiLanguage"));  // not a number; another group's key unread
    EXPECT_FALSE(s.GetBool("zoom"));       // not a boolean
    EXPECT_EQ(s.GetInt("inputMode"), 1);   // the localized variant is not the key
    EXPECT_EQ(s.GetBool("leftAlignedList"), true);
    EXPECT_FALSE(s.GetString("pageFont"));  // unknown escape
    EXPECT_FALSE(s.GetString("missing"));
}

TEST_F(SettingsTest, BadFilesGiveTheStartValuesAndOneLineOnStandardError) {
    struct Case {
        const char* name;
        std::string text;  // written as the file, unless the case makes something else
    };
    // Most of the text cases also contain a valid uiLanguage=2, so empty values show that the
    // whole file was rejected and not just the bad line. The first text needs an explicit length
    // because it contains zero bytes, and its literal is split so that the E is not read as part
    // of the hex escape.
    const Case cases[] = {
        {"garbage", std::string("\x7f"
                                "ELF\x01\x02\0\0 binary",
                                14)},
        {"a key before any group", "uiLanguage=2\n[Settings]\nzoom=true\n"},
        {"a line that is no key=value", "[Settings]\nuiLanguage=2\nwhat is this\n"},
        {"a malformed group", "[Settings\nuiLanguage=2\n"},
        {"not UTF-8", "[Settings]\nuiLanguage=2\npageFont=\xff\xfe\n"},
        {"larger than the limit",
         "[Settings]\nuiLanguage=2\n# " + std::string(kSettingsFileLimit, 'x') + "\n"},
        {"a folder", ""},
        {"a FIFO", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("settings.ini");
        if (std::string(c.name) == "a folder") {
            fs::create_directory(path);
        } else if (std::string(c.name) == "a FIFO") {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);  // reading must not wait for a writer
        } else {
            dir.Write("settings.ini", c.text);
        }
        ::testing::internal::CaptureStderr();
        // Capturing has already started, because Open is the call that reports the problem.
        Settings s;
        s.Open(path);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(s.values().empty());
        // The message must name the file and, by the newline count, take exactly one line.
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(SettingsTest, AFailedWriteKeepsTheValueForThisRun) {
    TempDir dir;
    // A regular file used as a folder cannot be opened or created under, whatever rights the user
    // running the tests has.
    const std::string blocker = dir.Write("blocker", "a file where the folder should be");
    Settings s;
    s.Open(blocker + "/settings.ini");
    ::testing::internal::CaptureStderr();
    // Capturing begins after Open, so the text checked next belongs to the failed write.
    EXPECT_FALSE(s.SetInt("uiLanguage", 3));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot"), std::string::npos);
    EXPECT_EQ(s.GetInt("uiLanguage"), 3);
}

TEST_F(SettingsTest, WithoutAPathNothingIsReadOrWritten) {
    TempDir dir;
    const fs::path before = fs::current_path();
    // If an empty path were treated as a relative name, the file would turn up in this empty
    // folder and fail the check below.
    fs::current_path(dir.path());  // where a relative file name would land
    Settings s;
    s.Open("");
    EXPECT_FALSE(s.remembers());
    // Succeeds although nothing is written, unlike a write that was tried and failed.
    EXPECT_TRUE(s.SetInt("uiLanguage", 2));
    EXPECT_EQ(s.GetInt("uiLanguage"), 2);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    // The working directory is put back before dir goes out of scope and its folder with it.
    fs::current_path(before);
}

TEST_F(SettingsTest, TheFileFollowsTheEnvironment) {
    struct Case {
        bool remembers;  // the desktop remembers by default, a scripted run does not
        const char* configDir;
        const char* xdgConfigHome;
        const char* home;
        const char* path;
    };
    // QUILMORA_CONFIG_DIR wins and holds the file directly, even for a run that does not remember.
    // Without it such a run gets no path, while the desktop tries XDG_CONFIG_HOME and then .config
    // under HOME, both with a quilmora folder. Empty variables count as unset and a relative
    // XDG_CONFIG_HOME is passed over. With nothing to go by, the path is empty.
    const Case cases[] = {
        {false, nullptr, "/x", "/h", ""},
        {false, "/c", "/x", "/h", "/c/settings.ini"},
        {true, "/c", "/x", "/h", "/c/settings.ini"},
        {true, nullptr, "/x", "/h", "/x/quilmora/settings.ini"},
        {true, "", "", "/h", "/h/.config/quilmora/settings.ini"},
        {true, nullptr, "relative", "/h", "/h/.config/quilmora/settings.ini"},
        {true, nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        backend.SetRemembersSettings(c.remembers);
        // These last for one turn of the loop, so each case starts from the real environment
        // again.
        const ScopedEnv a("QUILMORA_CONFIG_DIR", c.configDir);
        const ScopedEnv b("XDG_CONFIG_HOME", c.xdgConfigHome);
        const ScopedEnv d("HOME", c.home);
        EXPECT_EQ(SettingsFilePath(), c.path);
    }
}

}  // namespace
}  // namespace quilmora::ui::testing
