// Finished answers of queries on disk, one file per distinct query, in the folder
// "query cache" of the program folder (of the user's cache folder when the program folder
// cannot be written: QueryCacheHome). A file holds the answer's ItemTable entries as
// little-endian 32-bit pool positions and nothing else.
//
// Answers are only meaningful against the databases they were built from. A stamp file in
// the folder names the databases (sizes and modification times of the files a run loaded);
// at start-up PrepareQueryCache removes every answer when the stamp is not the run's own,
// and a run checks the stamp again before each read and write, since another instance may
// have stamped the folder for other databases meanwhile. A file is written under an
// exclusive temporary name, forced to the disk and only then renamed, so neither a crash
// nor a power cut leaves a truncated answer behind; only regular files are ever read, and a
// link at a name is never followed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QueryState.h"
#include "db/RegularFile.h"

namespace quilmora::query {

struct QueryCacheKey {
    uint16_t kind = 0;
    uint32_t parameter = 0;
    uint16_t formValue = 0;
    friend bool operator==(const QueryCacheKey&, const QueryCacheKey&) = default;
};

// The key of `kind` under the given query values.
QueryCacheKey MakeQueryCacheKey(uint32_t kind, uint8_t currentBinyan, uint32_t currentTable,
                                uint16_t filterForm);

// "KKPPPPPPFF.cache": kind, parameter and form value in upper-case hexadecimal, at least two,
// six and two digits wide (a larger value takes more). The one maker of answer names.
std::string QueryCacheFileName(const QueryCacheKey& key);
// Whether QueryCacheFileName makes `name` for some key.
bool IsQueryCacheFileName(std::string_view name);
// Whether `name` is a temporary of a cache write, finished or not: an answer's or the stamp's
// name, a dot, letters or digits, ".tmp".
bool IsQueryCacheTemporaryName(std::string_view name);

// "<folder>/" + QueryCacheFileName(key).
std::string QueryCacheFilePath(const std::string& folder, const QueryCacheKey& key);

// The folder's name inside the program folder (which ends in its separator).
std::string QueryCacheFolderIn(const std::string& programDir);

// The program's folder in the user's cache, with its separator: $XDG_CACHE_HOME/quilmora/,
// or $HOME/.cache/quilmora/ when XDG_CACHE_HOME is unset, empty or relative; "" without
// either.
std::string UserCacheFolder();

// The folder that holds "query cache" (with its separator): the program folder when this
// run may write to it, as for a built or unpacked program; else (an installed program)
// the user's cache folder, created as needed. "" when neither is there: the cache is off.
std::string QueryCacheHome(const std::string& programDir);

// What the stamp says of the databases: one line for each file, its name, size and
// modification time, from the files as loaded.
struct LoadedDatabase {
    std::string name;
    db::FileIdentity identity;
};
std::string DatabaseStamp(const std::vector<LoadedDatabase>& databases);

// Creates the folder, removes stale temporaries, and makes sure the files in it belong to
// the databases of `stamp`. Returns the folder to use, or "" when the cache cannot be trusted
// this run (no home folder given, the folder or its stamp cannot be written, or old files
// cannot be removed):
// every read then misses and nothing is written.
std::string PrepareQueryCache(const std::string& programDir, const std::string& stamp);

// Whether the stamp file in `folder` still is `stamp`. The file is read only when its
// version (device, inode, size, change time) is not one already found to hold and settled
// long enough that no later file can share it; otherwise a status call answers.
bool QueryCacheStampHolds(const std::string& folder, const std::string& stamp);

// Clears all kItemTableSize entries of `itemTable`, then fills it from the key's file.
// Returns the entry count (file size / 4) on a hit. A missing or unreadable file, one that is
// not a regular file or is a link, an empty folder name, and a file larger than the table can
// hold (no answer of ours is) miss.
std::optional<uint32_t> ReadQueryCache(const std::string& folder, const QueryCacheKey& key,
                                       uint32_t* itemTable);
// The same for a table whose entries from `used` on are 0 already (the result list's
// high-water mark): a hit clears only the entries between its count and `used`, a miss only
// those below `used` or written by a failed read. Afterwards every entry from the returned
// count on (from 0 on a miss) is 0, as with the whole clear.
std::optional<uint32_t> ReadQueryCache(const std::string& folder, const QueryCacheKey& key,
                                       uint32_t* itemTable, uint32_t used);

// A file written in two steps: its bytes go to a new temporary file in the folder at once,
// and Finish later forces them to the disk, gives the file its name and forces the folder.
// What is not finished is removed.
class PendingCacheFile {
  public:
    PendingCacheFile() = default;
    ~PendingCacheFile();
    PendingCacheFile(PendingCacheFile&& other) noexcept;
    PendingCacheFile& operator=(PendingCacheFile&& other) noexcept;

    // Writes `size` bytes to a temporary beside `folder`/`name`; nothing is pending when that
    // fails.
    static PendingCacheFile Write(const std::string& folder, const std::string& name,
                                  const void* data, size_t size);

    bool IsPending() const { return m_descriptor >= 0; }
    // True when the file now lies under its name.
    bool Finish();

  private:
    void Discard();

    int m_descriptor = -1;
    std::string m_folder;
    std::string m_temporary;
    std::string m_name;
};

// The first step of storing entries 0 .. count - 1 (nothing pending for an empty folder name
// or a count the table cannot hold); Finish stores them whole or not at all.
PendingCacheFile BeginQueryCacheWrite(const std::string& folder, const QueryCacheKey& key,
                                      const uint32_t* itemTable, uint32_t count);

// Both steps at once; false when nothing was stored.
bool WriteQueryCache(const std::string& folder, const QueryCacheKey& key, const uint32_t* itemTable,
                     uint32_t count);

}  // namespace quilmora::query
