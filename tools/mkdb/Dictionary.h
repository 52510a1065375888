#pragma once
// The dictionary in memory, as the builder compiles it: texts are bytes in their code pages
// (1255 Hebrew, 1251 Russian, ASCII English), exactly as they will stand in the databases.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilmora::mkdb {

// Where an entry came from, for messages; empty for entries made in code.
struct SourcePlace {
    std::string file;
    int line = 0;
};

// One hebrew.db record.
struct VerbEntry {
    uint32_t verbId = 0;
    uint16_t formNumber = 0;
    uint32_t tableNumber = 0;
    std::string pageText;     // first text, 1255
    std::string listWord;     // second text, 1255
    std::string russianText;  // third text, 1251
    std::string fourthText;   // never read by the program
    uint32_t reserved = 0;
    SourcePlace place;
};

// One russian.db row (or english.db row, the same layout); the first row of a group number
// is the group's header row.
struct GroupRow {
    uint32_t groupNumber = 0;
    uint32_t hebrewVerbId = 0;
    uint16_t rowFlag = 0;
    std::string russianText;  // 1251; the English text (ASCII) in an english.db row
    std::string hebrewText;   // 1255
    SourcePlace place;
};

// One rusearch.db entry, in the order the Russian lists show them (or ensearch.db entry,
// the same layout, in the order of the English lists).
struct SearchWord {
    uint32_t wordKey = 0;
    uint16_t form = 0;
    uint16_t listedRowsFlag = 0;
    std::string text;  // 1251 (English: ASCII), at most 39 bytes
    SourcePlace place;
};

struct Dictionary {
    std::vector<VerbEntry> records;
    std::vector<GroupRow> groupRows;
    std::vector<SearchWord> searchWords;
    // The English word groups and search list, in the Russian files' layouts.
    std::vector<GroupRow> englishRows;
    std::vector<SearchWord> englishWords;
    // Contents of the auxiliary blocks; the program never reads them.
    std::string russianAux;
    std::string searchAux;
    std::string englishAux;
    std::string englishSearchAux;
};

struct SourceError {
    std::string file;
    int line = 0;
    std::string message;
    // "file:line: message" (the line left out when it is 0).
    std::string ToString() const;
};

// UTF-8 to code page 1255 or 1251 bytes, for fixtures written in code; characters the code
// page cannot hold are dropped.
std::string Hebrew(std::string_view utf8);
std::string Russian(std::string_view utf8);

// Whether a UTF-8 text holds characters of the Hebrew block (the fourth text's code page).
bool HoldsHebrew(std::string_view utf8);

// Entries for fixtures in one line, texts given in UTF-8 (the fourth text as Hebrew when it
// holds Hebrew letters, as with sources).
VerbEntry Verb(uint32_t verbId, uint16_t formNumber, uint32_t tableNumber,
               std::string_view pageText = {}, std::string_view listWord = {},
               std::string_view russianText = {}, std::string_view fourthText = {});
GroupRow Row(uint32_t groupNumber, uint32_t hebrewVerbId, uint16_t rowFlag,
             std::string_view russianText = {}, std::string_view hebrewText = {});
SearchWord Word(uint32_t wordKey, uint16_t form, uint16_t listedRowsFlag, std::string_view text);

}  // namespace quilmora::mkdb
