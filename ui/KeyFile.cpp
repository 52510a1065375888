/*
 * Writes settings as one key-file group and reads that group back line by line. The decoder checks
 * the encoding of the whole text first, then tracks which group it is in and unescapes values of
 * the settings group only. Pairs are gathered in a local container and handed over at the end, so
 * after a failure the caller's `values` is empty, not half filled.
 */
#include "ui/KeyFile.h"

#include "text/CodePage.h"

namespace quilmora::ui {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    // A carriage return is stripped only at the end, which lets lines ending in CR LF parse like
    // those ending in LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

bool IsUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        // U+FFFD is the decoder's sign for bad bytes, but it may also stand in the text itself.
        // The three bytes EF BF BD are that genuine character and are accepted.
        if (text::NextUtf8(text, pos) == 0xFFFD && text.substr(start, 3) != "\xEF\xBF\xBD") {
            return false;
        }
    }
    return true;
}

// On false, `out` may hold the part decoded so far, so the caller must not use it.
bool Unescape(std::string_view raw, std::string& out) {
    out.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        // Steps on to the character after the backslash; a backslash at the very end has none and
        // is an error.
        if (++i == raw.size()) {
            return false;
        }
        switch (raw[i]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

std::string Escape(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Only the first space needs the escape, because Trim stops at the backslash: two spaces
        // and "a" are written as "\s a".
        if (c == ' ' && i == 0) {
            out += "\\s";  // a leading space would be trimmed away
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string EncodeKeyFile(const SettingsValues& values) {
    std::string text = "[" + std::string(kSettingsGroup) + "]\n";
    for (const auto& [key, value] : values) {
        text += key + "=" + Escape(value) + "\n";
    }
    return text;
}

bool DecodeKeyFile(std::string_view text, SettingsValues& values, std::string& error) {
    values.clear();
    if (!IsUtf8(text)) {
        error = "not UTF-8 text";
        return false;
    }
    bool inGroup = false;
    bool anyGroup = false;
    int lineNumber = 0;
    SettingsValues read;
    for (size_t start = 0; start < text.size();) {
        const size_t newline = text.find('\n', start);
        const std::string_view line = Trim(text.substr(
            start, newline == std::string_view::npos ? std::string_view::npos : newline - start));
        // A last line without a newline moves `start` to the end and so finishes the loop.
        start = newline == std::string_view::npos ? text.size() : newline + 1;
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the line in the file, from 1.
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.front() == '[') {
            // The size test rejects "[]", and the search rejects brackets inside the name, such as
            // "[a[b]".
            if (line.back() != ']' || line.size() < 3 ||
                line.substr(1, line.size() - 2).find_first_of("[]") != std::string_view::npos) {
                error = where + "a malformed group name";
                return false;
            }
            anyGroup = true;
            // Decided anew at each header, so a settings group that appears twice is read as one.
            inGroup = line.substr(1, line.size() - 2) == kSettingsGroup;
            continue;
        }
        // The first equals sign splits the line, so "a=b=c" is key "a" with value "b=c". Lines in
        // other groups must pass this test as well.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || Trim(line.substr(0, equals)).empty()) {
            error = where + "neither a group, a comment nor key=value";
            return false;
        }
        if (!anyGroup) {
            error = where + "a key before the first group";
            return false;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        if (!inGroup || key.find('[') != std::string_view::npos) {
            continue;  // another group's key, or a localized variant
        }
        std::string value;
        if (Unescape(Trim(line.substr(equals + 1)), value)) {
            // A later duplicate replaces the earlier value; one with a bad escape leaves the
            // earlier value in place.
            read[std::string(key)] = std::move(value);
        }
    }
    values = std::move(read);
    return true;
}

}  // namespace quilmora::ui
