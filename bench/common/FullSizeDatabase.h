#pragma once
// A database of the full size the program is built for: 210000 hebrew.db records in
// about 600 tables, their Russian groups and 30000 search entries. Texts are synthetic
// but of realistic lengths and code pages.

#include <string>

#include "tools/mkdb/Dictionary.h"

namespace quilmora::bench {

constexpr unsigned kFullSizeRecords = 210000;
constexpr unsigned kFullSizeTables = 600;
constexpr unsigned kFullSizeSearchEntries = 30000;

// The dictionary itself, the same on every call.
mkdb::Dictionary MakeFullSizeDictionary();

// Writes hebrew.db, russian.db and rusearch.db of the full-size dictionary into folder,
// unless a complete set of this generator's version is already there. False on failure.
bool MakeFullSizeDatabase(const std::string& folder);

// The folder every benchmark shares: QUILMORA_BENCH_DATA_DIR/full-size.
std::string FullSizeDatabaseFolder();

}  // namespace quilmora::bench
