#pragma once
// Prints the databases of a folder as JSON lines, read through the program's own
// readers and lookups, so what is printed is what the program sees.

#include <ostream>
#include <string>

namespace quilmora::mkdb {

// hebrew.db: one line per alphabetical index entry (its record); russian.db: one line per
// group index entry, the group walked from FindGroup; rusearch.db: one line per entry;
// english.db and ensearch.db as russian.db and rusearch.db, when the folder has them.
// False with error when one of the first three files does not load.
bool DumpDatabases(const std::string& folder, std::ostream& out, std::string& error);

}  // namespace quilmora::mkdb
