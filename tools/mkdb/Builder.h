#pragma once
// The database builder: dictionary sources or a Dictionary made in code in, the database
// files out, in the layouts that db/ reads (docs/database-format.md).

#include <string>
#include <string_view>
#include <vector>

#include "tools/mkdb/Dictionary.h"

namespace quilmora::mkdb {

// Parses one source text (docs/source-format.md), appending its entries to dictionary.
// Returns false when any line was refused; every refusal is added to errors.
bool ParseSource(std::string_view source, const std::string& fileName, Dictionary& dictionary,
                 std::vector<SourceError>& errors);

// Reads and parses the files in order, as if they were one source.
bool ParseSourceFiles(const std::vector<std::string>& paths, Dictionary& dictionary,
                      std::vector<SourceError>& errors);

// Checks what the databases cannot hold (record sizes, duplicate forms, table numbers,
// search text lengths, rows naming unknown verbs); false with errors when any fails.
bool Validate(const Dictionary& dictionary, std::vector<SourceError>& errors);

// The files' bytes as they are written: headers, indexes, scrambled pools. english.db and
// ensearch.db have the layouts of russian.db and rusearch.db.
struct DatabaseImages {
    std::string hebrew;
    std::string russian;
    std::string rusearch;
    std::string english;
    std::string ensearch;
};

// Validates and lays out the dictionary; nothing is written to disk.
bool BuildImages(const Dictionary& dictionary, DatabaseImages& images,
                 std::vector<SourceError>& errors);

// Builds and writes hebrew.db, russian.db, rusearch.db, english.db and ensearch.db into
// folder (created when missing). The files are written under temporary names and renamed
// only when all are complete, so a failure leaves no database file written or half-written.
bool WriteDatabases(const Dictionary& dictionary, const std::string& folder,
                    std::vector<SourceError>& errors);

// Compiles source files into folder: ParseSourceFiles, then WriteDatabases.
bool BuildFromSources(const std::vector<std::string>& paths, const std::string& folder,
                      std::vector<SourceError>& errors);

}  // namespace quilmora::mkdb
