/*
 * Loads the databases of a folder and writes each verb record, group or search entry as one JSON
 * object on a line of its own. DumpDatabases loads the three required files before it prints
 * anything, then hands each reader to its dump function, and goes on to the English pair, which
 * may be absent. The English files pass through the same two functions as the Russian ones, with
 * only the names changed, since they share the layouts. Stored texts leave as UTF-8 through
 * Quoted, which has to be told the code page of the bytes.
 */
#include "tools/mkdb/Dump.h"

#include <cstdio>
#include <filesystem>

#include "db/HebrewDb.h"
#include "db/Layout.h"
#include "db/RuSearchDb.h"
#include "db/RussianDb.h"
#include "db/Walk.h"
#include "text/CodePage.h"

namespace quilmora::mkdb {

using db::HebrewDb;
using db::kSearchEntrySize;
using db::RuSearchDb;
using db::RussianDb;
using db::RussianRecord;
using db::SearchEntry;
using db::VerbRecord;

namespace {

// Conversion comes before escaping, so the escapes are applied to UTF-8 and the multi-byte
// characters pass through unchanged.
std::string Quoted(std::string_view bytes, int codePage) {
    const std::string utf8 = text::ToUtf8(bytes, codePage);
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // Control characters are tested as unsigned char, since a UTF-8 byte from 0x80 up may
            // be negative as a plain char and would otherwise count as below 0x20.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The fourth text carries no code page of its own; it is shown as Hebrew when every
// non-ASCII byte is a Hebrew letter or point of code page 1255.
int FourthTextCodePage(std::string_view bytes) {
    bool hebrew = false;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            continue;
        }
        // The first range holds the letters, the second the points. A byte outside both settles on
        // 1251 at once, whatever came before it.
        if ((b >= 0xE0 && b <= 0xFA) || (b >= 0xC0 && b <= 0xD2)) {
            hebrew = true;
        } else {
            return text::kRussianCodePage;
        }
    }
    // A text without any byte from 0x80 up, the empty one included, ends here as 1251, which shows
    // ASCII unchanged.
    return hebrew ? text::kHebrewCodePage : text::kRussianCodePage;
}

void DumpHebrew(const HebrewDb& db, std::ostream& out) {
    for (uint32_t i = 0; i < db.AlphaEntryCount(); ++i) {
        const uint32_t pos = db.AlphaEntryPosition(i);
        VerbRecord r;
        // The object is opened before the record is read, so an index entry that leads to no
        // readable record still gets a line with its position, and the dump goes on.
        out << "{\"file\":\"hebrew.db\",\"pos\":" << pos;
        if (!db.ReadVerbRecord(pos, r)) {
            out << ",\"unreadable\":true}\n";
            continue;
        }
        out << ",\"length\":" << r.length << ",\"verb\":" << r.verbId
            << ",\"form\":" << r.formNumber << ",\"table\":" << r.tableNumber
            << ",\"first\":" << Quoted(r.firstText, text::kHebrewCodePage)
            << ",\"second\":" << Quoted(r.secondText, text::kHebrewCodePage)
            << ",\"third\":" << Quoted(r.thirdText, text::kRussianCodePage)
            << ",\"fourth\":" << Quoted(r.fourthText, FourthTextCodePage(r.fourthText)) << "}\n";
    }
}

// russian.db, or english.db (file "english.db", texts named "english").
void DumpGroups(const RussianDb& db, const char* file, const char* language, std::ostream& out) {
    for (uint32_t i = 0; i < db.GroupIndexCount(); ++i) {
        const uint32_t base = db.GroupEntryBase(i);
        const auto first = db.FindGroup(base);
        // A group that FindGroup does not find is printed with position 0.
        out << "{\"file\":\"" << file << "\",\"group\":" << base << ",\"pos\":" << first.value_or(0)
            << ",\"rows\":[";
        db::GroupWalk walk(db, base);
        RussianRecord r;
        // Empty before the first row and a comma afterwards, which keeps the JSON array free of a
        // leading or trailing comma; a group without rows gives "rows":[].
        const char* separator = "";
        while (const auto pos = walk.Next(r)) {
            out << separator << "{\"pos\":" << *pos << ",\"length\":" << r.length
                << ",\"key\":" << r.groupKey << ",\"verb\":" << r.hebrewVerbId
                << ",\"flag\":" << r.rowFlag << ",\"" << language
                << "\":" << Quoted(r.russianText, text::kRussianCodePage)
                << ",\"hebrew\":" << Quoted(r.hebrewText, text::kHebrewCodePage) << "}";
            separator = ",";
        }
        out << "]}\n";
    }
}

void DumpSearch(const RuSearchDb& db, const char* file, std::ostream& out) {
    for (uint32_t k = 0; k < db.EntryCount(); ++k) {
        // Entries have a fixed size and start at position 0, so the position is the index times
        // the size.
        const uint32_t pos = k * static_cast<uint32_t>(kSearchEntrySize);
        SearchEntry e;
        out << "{\"file\":\"" << file << "\",\"pos\":" << pos;
        if (!db.CopySearchEntry(pos, e)) {
            out << ",\"unreadable\":true}\n";
            continue;
        }
        out << ",\"key\":" << e.wordKey << ",\"form\":" << e.form
            << ",\"flag\":" << e.listedRowsFlag
            << ",\"text\":" << Quoted(e.Text(), text::kRussianCodePage) << "}\n";
    }
}

}  // namespace

bool DumpDatabases(const std::string& folder, std::ostream& out, std::string& error) {
    // Both "data" and "data/" give "data/"; an empty folder stays empty, so the names are then
    // relative to the working directory.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    HebrewDb hebrew(prefix + "hebrew.db");
    RussianDb russian(prefix + "russian.db");
    RuSearchDb search(prefix + "rusearch.db");
    // All three loads have run before the loop looks at the results; the error names the first
    // failure in this order, with nothing printed yet.
    const std::pair<const char*, bool> loads[] = {{"hebrew.db", hebrew.Load()},
                                                  {"russian.db", russian.Load()},
                                                  {"rusearch.db", search.Load()}};
    for (const auto& [name, loaded] : loads) {
        if (!loaded) {
            error = prefix + name + ": cannot be opened as a database file";
            return false;
        }
    }
    DumpHebrew(hebrew, out);
    DumpGroups(russian, "russian.db", "russian", out);
    DumpSearch(search, "rusearch.db", out);
    // The English files, where the folder has them (folders built before them do not).
    RussianDb english(prefix + "english.db");
    RuSearchDb englishSearch(prefix + "ensearch.db");
    const std::pair<const char*, bool> englishLoads[] = {{"english.db", english.Load()},
                                                         {"ensearch.db", englishSearch.Load()}};
    for (const auto& [name, loaded] : englishLoads) {
        // A file that is absent is passed over, while one that exists but does not load is an
        // error. The lines of the first three files are already in out by then.
        if (!loaded && std::filesystem::exists(prefix + name)) {
            error = prefix + name + ": cannot be opened as a database file";
            return false;
        }
    }
    DumpGroups(english, "english.db", "english", out);
    DumpSearch(englishSearch, "ensearch.db", out);
    return true;
}

}  // namespace quilmora::mkdb
