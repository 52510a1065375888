// Dictionary sources: one record a line, TAB-separated fields, UTF-8 texts converted to the
// databases' code pages. A refused line is reported and skipped, so one run names every
// bad line of a file.

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

#include "text/CodePage.h"
#include "tools/mkdb/Builder.h"

namespace quilmora::mkdb {

namespace {

// The fields of one source line with the checks that turn them into numbers and texts. The fields
// are views into the source text, which must outlive the parser. Each check returns false after
// storing its message, and the callers chain the checks with ||, so the first failure ends the
// line and gives its one error.
class LineParser {
  public:
    LineParser(const std::string& file, int line, std::vector<std::string_view> fields)
        : m_place{file, line}, m_fields(std::move(fields)) {}

    const SourcePlace& place() const { return m_place; }
    const std::string& error() const { return m_error; }

    // Numbers are required and texts may be missing from the end. For a V line, with 3 numbers and
    // 4 texts, the list may hold 4 to 8 fields, the kind being field 0. This has to run before
    // Number, which indexes the fields without a check of its own.
    bool FieldCount(size_t numbers, size_t texts) {
        if (m_fields.size() < 1 + numbers) {
            return Fail("expected " + std::to_string(numbers) + " numbers after '" +
                        std::string(m_fields[0]) + "', found " +
                        std::to_string(m_fields.size() - 1) + " fields");
        }
        if (m_fields.size() > 1 + numbers + texts) {
            return Fail("too many fields: " + std::to_string(m_fields.size() - 1) + " (at most " +
                        std::to_string(numbers + texts) + ")");
        }
        return true;
    }

    template <typename T>
    bool Number(size_t index, const char* name, T& value) {
        // The field is read as 64 bits first and then compared with the range of T, so 65536 for a
        // 16-bit field is refused instead of wrapping to 0.
        const std::string_view field = m_fields[index];
        uint64_t parsed = 0;
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), parsed);
        // Comparing end with the end of the field refuses a number followed by anything else, such
        // as "12a" or "12 ". The value is left untouched on failure.
        if (field.empty() || ec != std::errc() || end != field.data() + field.size() ||
            parsed > std::numeric_limits<T>::max()) {
            return Fail(std::string(name) + " '" + std::string(field) +
                        "' is not a decimal number from 0 to " +
                        std::to_string(std::numeric_limits<T>::max()));
        }
        value = static_cast<T>(parsed);
        return true;
    }

    // A text field (missing trailing fields are empty); codePage 0 picks 1255 when the text
    // holds Hebrew characters and 1251 otherwise.
    // An English text field: plain ASCII, which any of the code pages holds as it is.
    bool Ascii(size_t index, const char* name, std::string& out) {
        // Code page 1251 keeps ASCII bytes as they are, so it serves for the conversion; a
        // character it cannot hold is already refused here with the message from Convert.
        if (!Text(index, name, text::kRussianCodePage, out)) {
            return false;
        }
        // The check runs on the finished bytes, so it catches Cyrillic letters that 1251 accepted
        // as well as a byte written as \xE0.
        for (const char c : out) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                return Fail(std::string(name) + " holds a character outside ASCII");
            }
        }
        return true;
    }

    // Builds the text from runs of plain characters, which Convert turns into code page bytes, and
    // escapes, which add their byte directly. After a failure out may hold the part built so far,
    // so callers must drop it.
    bool Text(size_t index, const char* name, int codePage, std::string& out) {
        out.clear();
        if (index >= m_fields.size()) {
            return true;
        }
        const std::string_view field = m_fields[index];
        if (codePage == 0) {
            // The choice is made on the field as written, before escapes are resolved, so a Hebrew
            // byte given only as \xE0 does not select 1255.
            codePage = HoldsHebrew(field) ? text::kHebrewCodePage : text::kRussianCodePage;
        }
        std::string plain;
        for (size_t i = 0; i < field.size(); ++i) {
            if (field[i] != '\\') {
                plain += field[i];
                continue;
            }
            // The run before the backslash must be converted and added first, or the escaped byte
            // would land ahead of it: "ab\x41c" adds "ab", then the byte 0x41, and "c" after the
            // loop.
            if (!Convert(plain, name, codePage, out)) {
                return false;
            }
            plain.clear();
            // A backslash at the end of the field gives '\0' here, which matches no escape and is
            // refused below.
            const char escape = i + 1 < field.size() ? field[i + 1] : '\0';
            ++i;
            if (escape == 't') {
                out += '\t';
            } else if (escape == 'n') {
                out += '\n';
            } else if (escape == '\\') {
                // From here i stands on the escape letter, so the two digits of \xHH are at i + 1
                // and i + 2; with fewer than two hex digits the escape is refused.
                out += '\\';
            } else if (escape == 'x' && i + 2 < field.size() && IsHex(field[i + 1]) &&
                       IsHex(field[i + 2])) {
                // The byte is stored as given, without regard to the code page: \xE0 adds the
                // single byte 224. A \x00 passes here and is refused later by Validate.
                out +=
                    static_cast<char>(std::stoi(std::string(field.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                return Fail(std::string(name) + ": unknown escape '\\" +
                            std::string(field.substr(i, 1)) + "' (known: \\t \\n \\\\ \\xHH)");
            }
        }
        return Convert(plain, name, codePage, out);
    }

  private:
    static bool IsHex(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // Tries the whole run at once and searches for the culprit only when that fails. Bytes are
    // added to out only on success.
    bool Convert(std::string_view utf8, const char* name, int codePage, std::string& out) {
        std::string bytes;
        if (text::FromUtf8(utf8, codePage, bytes)) {
            out += bytes;
            return true;
        }
        // Name the first character that failed.
        for (size_t pos = 0; pos < utf8.size();) {
            const size_t start = pos;
            text::NextUtf8(utf8, pos);
            std::string one;
            if (!text::FromUtf8(utf8.substr(start, pos - start), codePage, one)) {
                // A valid character outside ASCII takes at least two bytes, so a step of one byte
                // from a byte of 0x80 or more means broken UTF-8, not a character missing from the
                // code page.
                if (static_cast<unsigned char>(utf8[start]) >= 0x80 && pos - start == 1) {
                    return Fail(std::string(name) + " is not valid UTF-8");
                }
                return Fail(std::string(name) + ": the character '" +
                            std::string(utf8.substr(start, pos - start)) +
                            "' cannot be written in code page " + std::to_string(codePage));
            }
        }
        // Reached when each piece converts alone although the whole run did not.
        return Fail(std::string(name) + " is not valid UTF-8");
    }

    bool Fail(std::string message) {
        m_error = std::move(message);
        return false;
    }

    SourcePlace m_place;
    std::vector<std::string_view> m_fields;
    std::string m_error;
};

// Keeps empty fields, so positions stay fixed: "V", tab, "1", two tabs, "2" gives "V", "1", "" and
// "2". Even an empty line gives one field, which is why field 0 can be read without a check.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// The entry is built apart and moved into the dictionary only when every field passed, so a
// refused line leaves no partial record behind.
bool ParseVerb(LineParser& p, Dictionary& d) {
    VerbEntry e;
    e.place = p.place();
    if (!p.FieldCount(3, 4) || !p.Number(1, "verb id", e.verbId) ||
        !p.Number(2, "form number", e.formNumber) || !p.Number(3, "table number", e.tableNumber) ||
        !p.Text(4, "page text", text::kHebrewCodePage, e.pageText) ||
        !p.Text(5, "list word", text::kHebrewCodePage, e.listWord) ||
        !p.Text(6, "Russian text", text::kRussianCodePage, e.russianText) ||
        !p.Text(7, "fourth text", 0, e.fourthText)) {
        return false;
    }
    d.records.push_back(std::move(e));
    return true;
}

// A G line, or an EG line (english) whose word text is English.
bool ParseGroupRow(LineParser& p, bool english, std::vector<GroupRow>& rows) {
    GroupRow r;
    r.place = p.place();
    // The English text goes into russianText as well, because the rows share one layout; only the
    // ASCII check differs.
    if (!p.FieldCount(3, 2) || !p.Number(1, "group number", r.groupNumber) ||
        !p.Number(2, "Hebrew verb id", r.hebrewVerbId) || !p.Number(3, "row flag", r.rowFlag) ||
        !(english ? p.Ascii(4, "English text", r.russianText)
                  : p.Text(4, "Russian text", text::kRussianCodePage, r.russianText)) ||
        !p.Text(5, "Hebrew text", text::kHebrewCodePage, r.hebrewText)) {
        return false;
    }
    rows.push_back(std::move(r));
    return true;
}

// An S line, or an ES line (english) whose search text is English.
bool ParseSearchWord(LineParser& p, bool english, std::vector<SearchWord>& words) {
    SearchWord w;
    w.place = p.place();
    if (!p.FieldCount(3, 1) || !p.Number(1, "word key", w.wordKey) ||
        !p.Number(2, "form", w.form) || !p.Number(3, "listed-rows flag", w.listedRowsFlag) ||
        !(english ? p.Ascii(4, "search text", w.text)
                  : p.Text(4, "search text", text::kRussianCodePage, w.text))) {
        return false;
    }
    words.push_back(std::move(w));
    return true;
}

}  // namespace

// Adds the entries of one source to the dictionary in line order and goes on after a refused line.
// Accepted lines stay in the dictionary even when the result is false.
bool ParseSource(std::string_view source, const std::string& fileName, Dictionary& dictionary,
                 std::vector<SourceError>& errors) {
    const size_t errorsBefore = errors.size();
    int lineNumber = 0;
    for (size_t start = 0; start < source.size();) {
        const size_t newline = source.find('\n', start);
        std::string_view line = source.substr(
            start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        // A last line without a newline still counts as a line, while a newline at the very end
        // does not start another.
        start = newline == std::string_view::npos ? source.size() : newline + 1;
        // Counted before blank lines and comments are skipped, so the numbers in messages match
        // the file.
        ++lineNumber;
        // Removes the carriage return of CRLF files, which would otherwise become part of the last
        // field.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const size_t first = line.find_first_not_of(" \t");
        // A comment may be indented, but an entry may not: the kind is taken from the start of the
        // line, so " V" is an unknown kind.
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        LineParser parser(fileName, lineNumber, SplitFields(line));
        const std::string_view kind = line.substr(0, line.find('\t'));
        bool ok = false;
        if (kind == "V") {
            ok = ParseVerb(parser, dictionary);
        } else if (kind == "G") {
            ok = ParseGroupRow(parser, false, dictionary.groupRows);
        } else if (kind == "S") {
            ok = ParseSearchWord(parser, false, dictionary.searchWords);
        } else if (kind == "EG") {
            ok = ParseGroupRow(parser, true, dictionary.englishRows);
        } else if (kind == "ES") {
            ok = ParseSearchWord(parser, true, dictionary.englishWords);
        } else {
            errors.push_back(
                {fileName, lineNumber,
                 "unknown line kind '" + std::string(kind) + "' (expected V, G, S, EG or ES)"});
            continue;
        }
        if (!ok) {
            errors.push_back({fileName, lineNumber, parser.error()});
        }
    }
    // Only errors added by this call count, so refusals in an earlier file do not make this one
    // fail.
    return errors.size() == errorsBefore;
}

bool ParseSourceFiles(const std::vector<std::string>& paths, Dictionary& dictionary,
                      std::vector<SourceError>& errors) {
    bool ok = true;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            errors.push_back({path, 0, "cannot open the source file"});
            ok = false;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // ParseSource stands left of && so that it runs even when an earlier file failed. The
        // temporary string lives until the call returns, which is long enough because the entries
        // own copies of their texts.
        ok = ParseSource(text.str(), path, dictionary, errors) && ok;
    }
    return ok;
}

}  // namespace quilmora::mkdb
