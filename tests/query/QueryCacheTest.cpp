// Cache file names and content, hit and miss rules, whole-or-nothing writes and answers
// discarded when the databases change.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "core/ResultList.h"
#include "db/RegularFile.h"
#include "query/QueryCache.h"
#include "tests/query/QueryFixture.h"

namespace quilmora::query::test {

using core::kItemTableSize;
using core::QUERY_ALL_FORMS;
using core::QUERY_ALL_TABLES;
using core::QUERY_BINYAN_TABLES;
using core::QUERY_BINYAN_VERBS;
using core::QUERY_PAST;
using core::QUERY_ROOTS;
using core::QUERY_RUSSIAN_INFINITIVES;
using core::QUERY_TABLE_VERBS;

namespace {

namespace fs = std::filesystem;

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends, and
    // callers can read its size and time at once. An existing file is emptied first.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    // A file that can't be opened reads as an empty string. The bytes are appended by count, so
    // zero bytes inside an entry are kept.
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            bytes.append(buffer, n);
        }
        std::fclose(f);
    }
    return bytes;
}

// The stamp of a run that loaded the files at `paths`.
std::string StampOf(const std::vector<std::string>& paths) {
    // Each path adds one entry, with the file name but not its folder, and the identity that
    // OpenRegularFile fills in. A file that can't be opened still adds its entry, with the
    // identity as it was initialised. The descriptor is needed only for the identity and is closed
    // at once.
    std::vector<LoadedDatabase> loaded;
    for (const std::string& path : paths) {
        LoadedDatabase database{fs::path(path).filename().string(), {}};
        const int file = db::OpenRegularFile(path, db::Links::Follow, &database.identity);
        if (file >= 0) {
            ::close(file);
        }
        loaded.push_back(database);
    }
    return DatabaseStamp(loaded);
}

TEST(QueryCacheName, FollowsTheKey) {
    struct Case {
        uint32_t kind;
        uint8_t binyan;
        uint32_t table;
        uint16_t filterForm;
        const char* name;
    };
    // A name is the kind in two hex digits, the parameter in six and the form in two. Table verbs
    // of table 30012 with form 99 give 08, 00753C and 63, as 30012 is 0x753C and 99 is 0x63.
    const Case cases[] = {
        {QUERY_ALL_FORMS, 3, 30012, 99, "0000000000.cache"},
        {QUERY_BINYAN_TABLES, 3, 0, 11, "050000030B.cache"},
        {QUERY_TABLE_VERBS, 3, 30012, 99, "0800753C63.cache"},
        {QUERY_RUSSIAN_INFINITIVES, 3, 30012, 99, "0A00000000.cache"},
        {QUERY_BINYAN_TABLES, 3, 0, 99, "0500000363.cache"},
        {QUERY_BINYAN_TABLES, 3, 0, 21, "0500000315.cache"},
        {QUERY_ALL_TABLES, 3, 30012, 4, "0600000004.cache"},
        {QUERY_BINYAN_VERBS, 7, 70001, 0, "0700000700.cache"},
        {QUERY_ROOTS, 1, 1, 1, "0100000000.cache"},
    };
    for (const Case& c : cases) {
        // MakeQueryCacheKey keeps only what matters to the kind, so queries with the same answer
        // share a file. All forms drops binyan, table and form alike, binyan tables keeps binyan
        // and form, and roots keeps none of them.
        const QueryCacheKey key = MakeQueryCacheKey(c.kind, c.binyan, c.table, c.filterForm);
        EXPECT_EQ(QueryCacheFilePath("/p/query cache", key),
                  std::string("/p/query cache/") + c.name);
    }
    // The program folder ends with a slash, while the cache folder comes back without one, so file
    // names are joined to it with '/'.
    EXPECT_EQ(QueryCacheFolderIn("/opt/q/"), "/opt/q/query cache");
}

// Every name the program can write is one the purge knows, at the extremes of every field.
TEST(QueryCacheName, EveryNameMadeIsRecognisedAndPurged) {
    const std::string dir = FreshFolder("names");
    const std::string folder = PrepareQueryCache(dir, "first");
    ASSERT_FALSE(folder.empty());
    std::vector<std::string> names;
    // The values lie on both sides of the usual widths: 0xFF fills two digits and 0x100 needs a
    // third, 0xFFFFFF fills six and 0x1000000 needs a seventh. The name must grow with them and
    // still be recognised.
    for (int kind : {0x0, 0xFF, 0x100, 0xFFFF}) {
        for (uint32_t parameter : {0x0u, 0xFFFFFFu, 0x1000000u, 0xFFFFFFFFu}) {
            for (int form : {0x0, 0xFF, 0x100, 0xFFFF}) {
                const QueryCacheKey key{static_cast<uint16_t>(kind), parameter,
                                        static_cast<uint16_t>(form)};
                const std::string name = QueryCacheFileName(key);
                EXPECT_TRUE(IsQueryCacheFileName(name)) << name;
                // A temporary file is called after its answer, followed by a dot, a token of
                // letters and digits, and ".tmp".
                EXPECT_TRUE(IsQueryCacheTemporaryName(name + ".Ab12cD.tmp")) << name;
                const uint32_t one = 1;
                // The files are really written, 4 * 4 * 4 = 64 keys in all, so that the purge
                // below has each of them to find.
                ASSERT_TRUE(WriteQueryCache(folder, key, &one, 1)) << name;
                names.push_back(name);
            }
        }
    }
    // A stamp other than "first" makes every stored answer outdated. The folder itself stays the
    // same.
    ASSERT_EQ(PrepareQueryCache(dir, "second"), folder);
    for (const std::string& name : names) {
        EXPECT_FALSE(fs::exists(folder + "/" + name)) << name;
    }
}

TEST(QueryCacheName, OtherNamesAreNotOurs) {
    // Each name misses the pattern by one thing: a suffix, nine digits where ten are the least, no
    // digits, seventeen digits, lower-case hex, or the name of the stamp or of a temporary file.
    // The widest fields take 4 + 8 + 4 = 16 digits, so seventeen can't be a key.
    const char* answers[] = {"notes.txt",       "0000000000.cache.bak",    "000000000.cache",
                             ".cache",          "00000000000000000.cache", "00000000aa.cache",
                             "databases.stamp", "0000000000.cache.1.tmp"};
    for (const char* name : answers) {
        EXPECT_FALSE(IsQueryCacheFileName(name)) << name;
    }
    // The token must be there, hold only letters and digits and stay short: the one of 17
    // characters is refused. What stands before it must be an answer's name or the stamp's, and
    // nothing may follow ".tmp".
    const char* temporaries[] = {"0000000000.cache..tmp",
                                 "0000000000.cache.a-1.tmp",
                                 "x.cache.1.tmp",
                                 "databases.stamp.tmp",
                                 "0000000000.cache.1.tmp~",
                                 "0000000000.cache.0123456789abcdefg.tmp",
                                 "notes.1.tmp",
                                 "0000000000.cache"};
    for (const char* name : temporaries) {
        EXPECT_FALSE(IsQueryCacheTemporaryName(name)) << name;
    }
    // The stamp's own temporary name is recognised as well, so a half-written stamp can be told
    // from a user's file.
    EXPECT_TRUE(IsQueryCacheTemporaryName("databases.stamp.k3Lm9Q.tmp"));
    EXPECT_TRUE(IsQueryCacheTemporaryName("0000000000.cache.4242.tmp"));
}

class QueryCacheFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        programDir = FreshFolder("cachefiles");
        folder = PrepareQueryCache(programDir, {});
        ASSERT_EQ(folder, programDir + "query cache");
        // The table is filled with 7 and not 0, so an entry that a read forgot to clear can be
        // seen.
        table.assign(kItemTableSize, 7);
    }
    std::string programDir;
    std::string folder;
    std::vector<uint32_t> table;
    // This key's file is 0100000000.cache, the name the tests below write out.
    const QueryCacheKey key{QUERY_ROOTS, 0, 0};
};

TEST_F(QueryCacheFiles, WriteThenReadGivesTheEntriesBack) {
    const std::vector<uint32_t> entries = {5, 0x01020304, 0xFFFFFFFF};
    ASSERT_TRUE(WriteQueryCache(folder, key, entries.data(), 3));
    // The file is only the entries, four bytes each with the lowest first, and no header:
    // 0x01020304 is stored as 04 03 02 01. The length 12 is given because the literal holds zero
    // bytes, at which the string would otherwise end.
    EXPECT_EQ(ReadBytes(folder + "/0100000000.cache"),
              std::string("\x05\0\0\0\x04\x03\x02\x01\xFF\xFF\xFF\xFF", 12));
    EXPECT_EQ(ReadQueryCache(folder, key, table.data()), 3u);
    // The fourth value was 7 before the read; it is 0 now because the read clears what lies past
    // the three entries.
    EXPECT_EQ(std::vector<uint32_t>(table.begin(), table.begin() + 4),
              (std::vector<uint32_t>{5, 0x01020304, 0xFFFFFFFF, 0}));
    // Nothing but the answer and the stamp lies in the folder.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2);
}

TEST_F(QueryCacheFiles, AWriteKeepsTheEntriesItBeganWithAndADroppedOneLeavesNothing) {
    std::vector<uint32_t> entries = {1, 2, 3};
    // Beginning a write takes over the entries but doesn't create the answer's file, so a reader
    // can't meet half an answer. Finish puts it under its final name.
    PendingCacheFile pending = BeginQueryCacheWrite(folder, key, entries.data(), 3);
    ASSERT_TRUE(pending.IsPending());
    EXPECT_FALSE(fs::exists(QueryCacheFilePath(folder, key)));
    // Changing the caller's vector before Finish shows that the pending file doesn't look at it
    // again: the third entry read back is 3, not 9.
    entries.assign(3, 9);  // the list owns the table again
    ASSERT_TRUE(pending.Finish());
    EXPECT_EQ(ReadQueryCache(folder, key, table.data()), 3u);
    EXPECT_EQ(table[2], 3u);

    { PendingCacheFile dropped = BeginQueryCacheWrite(folder, {QUERY_PAST, 0, 0}, &entries[0], 1); }
    // The pending file above went out of scope without Finish, so neither its temporary file nor
    // an answer under the final name may be left.
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_FALSE(IsQueryCacheTemporaryName(entry.path().filename().string())) << entry.path();
    }
    EXPECT_FALSE(fs::exists(QueryCacheFilePath(folder, {QUERY_PAST, 0, 0})));
}

TEST_F(QueryCacheFiles, SizesDecideTheCount) {
    struct Case {
        const char* name;
        size_t bytes;  // -1: no file
        std::optional<uint32_t> count;
    };
    // The count is the file size divided by four, rounded down: 10 bytes give 2 entries. An empty
    // file is a hit with count 0, which is not the same as a miss, std::nullopt. One entry more
    // than the table holds is a miss, not a shortened answer.
    const Case cases[] = {
        {"missing", SIZE_MAX, std::nullopt},
        {"empty is a hit with no entries", 0, 0u},
        {"trailing bytes are not counted", 10, 2u},
        {"a full table", size_t{kItemTableSize} * 4, kItemTableSize},
        {"larger than the table misses", size_t{kItemTableSize} * 4 + 4, std::nullopt},
    };
    const std::string path = folder + "/0100000000.cache";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, and removing one that isn't there is no error.
        fs::remove(path);
        if (c.bytes != SIZE_MAX) {
            WriteBytes(path, std::string(c.bytes, '\x01'));
        }
        // The read of the case before cleared the table, so it is filled again; otherwise the
        // count of zeros below would prove nothing.
        table.assign(kItemTableSize, 7);
        EXPECT_EQ(ReadQueryCache(folder, key, table.data()), c.count);
        // The whole table is cleared first, hit or miss.
        const uint32_t filled = c.count.value_or(0);
        EXPECT_EQ(std::count(table.begin() + filled, table.end(), 0u),
                  static_cast<long>(kItemTableSize - filled));
        if (filled > 0) {
            // Four bytes of 0x01 make 0x01010101, so this shows that the last counted entry really
            // came from the file.
            EXPECT_EQ(table[filled - 1], 0x01010101u);
        }
    }
}

// Read against the list's high-water mark (entries from `used` on are 0 already): whatever
// the mark and the file, the entries past the count read 0 afterwards, as with the whole clear.
TEST_F(QueryCacheFiles, ReadAgainstTheMarkLeavesNothingPastTheCount) {
    const std::string path = folder + "/0100000000.cache";
    struct File {
        const char* name;
        int bytes;  // -1: no file, -2: a folder in its place (the read fails)
        std::optional<uint32_t> count;
    };
    const File files[] = {{"missing", -1, std::nullopt},
                          {"unreadable", -2, std::nullopt},
                          {"empty", 0, 0u},
                          {"three entries", 12, 3u}};
    for (const File& f : files) {
        // The marks lie at zero, below, at and above the three entries of the longest file, and at
        // the end of the table. With mark 5 and three entries, the old values at positions 3 and 4
        // must be cleared; with mark 2, the read itself writes past the mark.
        for (const uint32_t used : {0u, 2u, 3u, 5u, kItemTableSize}) {
            SCOPED_TRACE(std::string(f.name) + ", used " + std::to_string(used));
            // remove_all is used because the "unreadable" case leaves a folder at this path.
            fs::remove_all(path);
            if (f.bytes == -2) {
                fs::create_directory(path);
            } else if (f.bytes >= 0) {
                WriteBytes(path, std::string(static_cast<size_t>(f.bytes), '\x01'));
            }
            table.assign(kItemTableSize, 0);
            // This sets up what the used argument promises: old values before the mark and zeros
            // from it on. A caller whose table held other values past the mark could not count on
            // the result checked here.
            std::fill(table.begin(), table.begin() + used, 7u);
            EXPECT_EQ(ReadQueryCache(folder, key, table.data(), used), f.count);
            const uint32_t filled = f.count.value_or(0);
            // The entries read must all be the file's, and everything after them 0, whether the
            // old values reached further or not.
            EXPECT_EQ(std::count(table.begin(), table.begin() + filled, 0x01010101u), filled);
            EXPECT_EQ(std::count(table.begin() + filled, table.end(), 0u),
                      static_cast<long>(kItemTableSize - filled));
        }
    }
    fs::remove_all(path);
}

// A folder that cannot take files: read-only for a user, a plain file in its place for
// root (which writes into read-only folders).
std::string UnwritableFolder(const std::string& programDir) {
    const std::string path = programDir + "blocked";
    // Root isn't held back by permission bits, so only a plain file in the folder's place makes
    // its writes fail.
    if (::geteuid() == 0) {
        WriteBytes(path, "not a folder");
    } else {
        fs::create_directory(path);
        ::chmod(path.c_str(), 0555);
    }
    return path;
}

TEST_F(QueryCacheFiles, UnwritableFolderLeavesNoFileAndMisses) {
    const std::string blocked = UnwritableFolder(programDir);
    const std::vector<uint32_t> entries = {1, 2};
    // A failed write reports false and leaves nothing behind, and the read that follows is a plain
    // miss, so a caller can go on without the cache.
    EXPECT_FALSE(WriteQueryCache(blocked, key, entries.data(), 2));
    EXPECT_FALSE(ReadQueryCache(blocked, key, table.data()).has_value());
    EXPECT_FALSE(fs::exists(QueryCacheFilePath(blocked, key)));
    ::chmod(blocked.c_str(), 0755);
}

TEST_F(QueryCacheFiles, MissingFolderOrCacheOffMisses) {
    const std::vector<uint32_t> entries = {1, 2};
    // A write doesn't create a missing folder; that is left to PrepareQueryCache. An empty folder
    // name means the cache is off: writes return false and reads miss.
    EXPECT_FALSE(WriteQueryCache(programDir + "nowhere", key, entries.data(), 2));
    EXPECT_FALSE(WriteQueryCache("", key, entries.data(), 2));
    EXPECT_FALSE(ReadQueryCache("", key, table.data()).has_value());
    EXPECT_FALSE(fs::exists(programDir + "nowhere"));
}

TEST_F(QueryCacheFiles, ReplacingAFileLeavesNoTemporaryBehind) {
    const std::vector<uint32_t> entries(100, 9);
    ASSERT_TRUE(WriteQueryCache(folder, key, entries.data(), 100));
    ASSERT_TRUE(WriteQueryCache(folder, key, entries.data(), 1));
    // The second answer replaces the first as a whole: one entry is 4 bytes, where writing over
    // the start of the old file would have left 400.
    EXPECT_EQ(fs::file_size(folder + "/0100000000.cache"), 4u);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
    }
}

TEST(QueryCacheStamp, AnswersOfOtherDatabasesAreDiscarded) {
    const std::string dir = FreshFolder("stamp");
    const std::vector<std::string> dbs = {dir + "hebrew.db", dir + "russian.db",
                                          dir + "rusearch.db"};
    for (const std::string& db : dbs) {
        WriteBytes(db, "first");
    }
    // StampOf looks at the files anew on each call, so a later call sees the changes made to them
    // in between.
    const std::string folder = PrepareQueryCache(dir, StampOf(dbs));
    ASSERT_FALSE(folder.empty());
    const uint32_t one = 1;
    ASSERT_TRUE(WriteQueryCache(folder, {QUERY_ROOTS, 0, 0}, &one, 1));
    // This file has no answer's name, so the purge has to leave it alone.
    WriteBytes(folder + "/notes.txt", "kept");

    // Same databases: the answer stays.
    ASSERT_EQ(PrepareQueryCache(dir, StampOf(dbs)), folder);
    EXPECT_TRUE(fs::exists(folder + "/0100000000.cache"));

    // rusearch.db replaced (another size): every answer goes, other files stay.
    WriteBytes(dbs[2], "second, longer");
    // The file grew from 5 bytes to 14, which changes its identity and with it the stamp. One
    // changed database is enough to drop the answers.
    ASSERT_EQ(PrepareQueryCache(dir, StampOf(dbs)), folder);
    EXPECT_FALSE(fs::exists(folder + "/0100000000.cache"));
    EXPECT_TRUE(fs::exists(folder + "/notes.txt"));

    // The same size but a new modification time counts as a change as well.
    ASSERT_TRUE(WriteQueryCache(folder, {QUERY_ROOTS, 0, 0}, &one, 1));
    // The time moves back, not forward: a database restored from an older copy counts as changed
    // too, because the stamps are compared for equality and not for age.
    fs::last_write_time(dbs[0], fs::last_write_time(dbs[0]) - std::chrono::hours(1));
    ASSERT_EQ(PrepareQueryCache(dir, StampOf(dbs)), folder);
    EXPECT_FALSE(fs::exists(folder + "/0100000000.cache"));
}

TEST(QueryCacheStamp, FilesWithoutAStampAreNotTrusted) {
    const std::string dir = FreshFolder("nostamp");
    // The folder is made by hand, so it holds an answer and a half-written file but no stamp.
    fs::create_directories(dir + "query cache");
    WriteBytes(dir + "query cache/0000000000.cache", std::string(8, '\x05'));
    WriteBytes(dir + "query cache/0000000000.cache.123.tmp", "half");
    // An empty stamp is passed, yet a missing stamp file doesn't count as a match for it: the
    // answer and the temporary file both go.
    ASSERT_FALSE(PrepareQueryCache(dir, {}).empty());
    EXPECT_FALSE(fs::exists(dir + "query cache/0000000000.cache"));
    EXPECT_FALSE(fs::exists(dir + "query cache/0000000000.cache.123.tmp"));
}

// The check reads a stamp file only when the file system shows a version other than the one
// last found to hold; once that version has settled, every change to the file must still
// show: rewritten in place at the same size, or replaced by another instance.
TEST(QueryCacheStamp, ASettledStampThatChangesIsNoLongerTrusted) {
    const std::string dir = FreshFolder("settled");
    const std::string folder = PrepareQueryCache(dir, "stamp-one");
    ASSERT_FALSE(folder.empty());
    ::sleep(4);  // past the settling time: from now on the check trusts the file's version
    EXPECT_TRUE(QueryCacheStampHolds(folder, "stamp-one"));
    // The second call repeats the check on a version already found to hold, and must give the same
    // answer.
    EXPECT_TRUE(QueryCacheStampHolds(folder, "stamp-one"));
    // The file hasn't changed, but another stamp is asked for, so what is remembered about the
    // file mustn't answer for any text but its own.
    EXPECT_FALSE(QueryCacheStampHolds(folder, "stamp-two"));
    {
        // Opening for both reading and writing keeps the content, so the nine characters are
        // overwritten in place and neither size nor file instance changes. The block closes the
        // stream, which puts the text into the file before the next check.
        std::fstream in(folder + "/databases.stamp", std::ios::in | std::ios::out);
        in << "stamp-two";
    }
    EXPECT_FALSE(QueryCacheStampHolds(folder, "stamp-one"));
    EXPECT_TRUE(QueryCacheStampHolds(folder, "stamp-two"));
    // Preparing with the first stamp again brings the file back to it, and the check has to follow
    // at once, although "stamp-two" was the last to hold.
    ASSERT_EQ(PrepareQueryCache(dir, "stamp-one"), folder);
    EXPECT_TRUE(QueryCacheStampHolds(folder, "stamp-one"));
    EXPECT_FALSE(QueryCacheStampHolds(folder, "stamp-two"));
}

TEST(QueryCacheStamp, CacheFolderThatCannotBeMadeTurnsTheCacheOff) {
    const std::string dir = FreshFolder("nofolder");
    WriteBytes(dir + "query cache", "a file where the folder belongs");
    // The empty string returned here is the folder name that turns reads and writes off.
    EXPECT_EQ(PrepareQueryCache(dir, {}), "");
    // No home at all: nothing is made where the program happens to run.
    EXPECT_EQ(PrepareQueryCache("", {}), "");
    // With an empty home the folder's path would be relative, so a "query cache" in the working
    // directory would show that one was made.
    EXPECT_FALSE(fs::exists("query cache"));
}

// Sets or clears environment variables for one test and puts them back after it.
class ScopedEnv {
  public:
    // Each call saves the present value before changing it, so one name may be set more than once.
    // A null value removes the variable.
    void Set(const char* name, const char* value) {
        // The old value is copied into a string, because the pointer from getenv may no longer be
        // valid after the variable is changed.
        if (const char* old = std::getenv(name)) {
            saved_.emplace_back(name, std::string(old));
        } else {
            saved_.emplace_back(name, std::nullopt);
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // The values are put back last to first. If a name went from A to B and then to C, A and B
        // were saved; going backwards sets B and then A, so the first value is the one that
        // remains.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

  private:
    // An entry without a value means the variable wasn't set, so it is removed again and not set
    // to an empty text.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(QueryCacheHome, UserCacheFolderFollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // An absolute XDG_CACHE_HOME wins over HOME. Unset, empty or relative, it is passed over for
    // .cache under HOME, and with neither there is no folder. The result ends with a slash, as the
    // functions that take it expect.
    const Case cases[] = {
        {"/x/cache", "/home/u", "/x/cache/quilmora/"},
        {nullptr, "/home/u", "/home/u/.cache/quilmora/"},
        {"", "/home/u", "/home/u/.cache/quilmora/"},
        {"relative/cache", "/home/u", "/home/u/.cache/quilmora/"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each case's variables are put back before the next case
        // sets its own.
        ScopedEnv env;
        env.Set("XDG_CACHE_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(UserCacheFolder(), c.folder) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(QueryCacheHome, WritableProgramFolderKeepsTheCache) {
    const std::string dir = FreshFolder("homewritable");
    ScopedEnv env;
    // The user's cache is pointed into the test's own folder, so nothing can be made in the real
    // one.
    env.Set("XDG_CACHE_HOME", (dir + "user").c_str());
    EXPECT_EQ(QueryCacheHome(dir), dir);
    // The user's folder is only the second choice: while the program folder can be written, it
    // isn't even created.
    EXPECT_FALSE(fs::exists(dir + "user"));
}

// A program folder this run cannot write (here: one that is not there, which even root
// cannot write) sends the cache to the user's folder, made with its parents, stamp and all.
TEST(QueryCacheHome, UnwritableProgramFolderUsesTheUserCache) {
    const std::string dir = FreshFolder("homeuser");
    ScopedEnv env;
    // Neither "deep" nor "cache" exists yet, so the parents have to be made along with the folder.
    env.Set("XDG_CACHE_HOME", (dir + "deep/cache").c_str());
    const std::string home = QueryCacheHome(dir + "missing/");
    ASSERT_EQ(home, dir + "deep/cache/quilmora/");
    // A parent made on the way is open to its owner only, mode 0700.
    EXPECT_EQ(fs::status(dir + "deep/cache").permissions() & fs::perms::all, fs::perms::owner_all);
    // The folder chosen goes through the same preparation as a program folder and gets a stamp
    // file, even for an empty stamp.
    const std::string folder = PrepareQueryCache(home, {});
    ASSERT_EQ(folder, dir + "deep/cache/quilmora/query cache");
    EXPECT_TRUE(fs::exists(folder + "/databases.stamp"));

    // With both variables gone there is no second choice, so the home is empty, which
    // PrepareQueryCache takes as no cache.
    env.Set("HOME", nullptr);
    env.Set("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(QueryCacheHome(dir + "missing/"), "");
}

}  // namespace
}  // namespace quilmora::query::test
