// Finished answers of queries on disk, one file per distinct query, in the folder
// "query cache" of the program folder (of the user's cache folder when the program folder
// cannot be written: QueryCacheHome). A file holds the answer's ItemTable entries as
// little-endian 32-bit pool positions and nothing else.
//
// Answers are only meaningful against the databases they were built from. At start-up
// PrepareQueryCache compares a stamp file in the folder (the three databases' sizes and
// modification times) with the files now loaded; when they differ, every cache file is
// removed before the new stamp is written. A file is written under a temporary name and
// renamed only when whole, so a crash never leaves a truncated answer behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/QueryState.h"

struct QueryCacheKey {
    uint16_t kind = 0;
    uint32_t parameter = 0;
    uint16_t formValue = 0;
    friend bool operator==(const QueryCacheKey&, const QueryCacheKey&) = default;
};

// The key of `kind` under the given query values.
QueryCacheKey MakeQueryCacheKey(uint32_t kind, uint8_t currentBinyan, uint32_t currentTable,
                                uint16_t filterForm);

// "<folder>/KKPPPPPPFF.cache": kind, parameter and form value in upper-case hexadecimal.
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

// Creates the folder and makes sure the files in it belong to the databases at
// `databasePaths`. Returns the folder to use, or "" when the cache cannot be trusted this
// run (the folder or its stamp cannot be written, or old files cannot be removed): every
// read then misses and nothing is written.
std::string PrepareQueryCache(const std::string& programDir,
                              const std::vector<std::string>& databasePaths);

// Clears all kItemTableSize entries of `itemTable`, then fills it from the key's file.
// Returns the entry count (file size / 4) on a hit. A missing or unreadable file, an empty
// folder name, and a file larger than the table can hold (no answer of ours is) miss.
std::optional<uint32_t> ReadQueryCache(const std::string& folder, const QueryCacheKey& key,
                                       uint32_t* itemTable);

// Stores entries 0 .. count - 1 whole or not at all; false when nothing was stored.
bool WriteQueryCache(const std::string& folder, const QueryCacheKey& key, const uint32_t* itemTable,
                     uint32_t count);
