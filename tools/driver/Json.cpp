/*
 * Builds JSON text by appending to a single string, with one flag deciding where commas go. Keys
 * and values pass through Separate first, which writes a comma when the flag says something
 * already precedes them at this level. Opening a container or writing a key clears the flag, and
 * closing a container sets it. Nesting is not tracked, so callers must balance the Begin and End
 * calls and write a key before each object value.
 */
#include "tools/driver/Json.h"

#include <cstdio>

#include "text/CodePage.h"

namespace quilmora::driver {

void AppendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    size_t pos = 0;
    while (pos < utf8.size()) {
        // The call must advance pos, because nothing else in the loop does.
        const char32_t c = text::NextUtf8(utf8, pos);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    text::AppendUtf8(out, c);
                }
        }
    }
    out += '"';
}

void JsonWriter::Separate() {
    if (m_needComma) {
        m_out += ',';
    }
    m_needComma = true;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    m_out += '{';
    m_needComma = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    m_out += '}';
    m_needComma = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    m_out += '[';
    m_needComma = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    m_out += ']';
    m_needComma = true;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    Separate();
    AppendJsonString(m_out, key);
    m_out += ':';
    // The value after a key must not get a comma; writing that value sets the flag again for the
    // next key.
    m_needComma = false;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
    Separate();
    AppendJsonString(m_out, utf8);
    return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
    Separate();
    m_out += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    Separate();
    m_out += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    m_out += "null";
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
    Separate();
    m_out += json;
    return *this;
}

}  // namespace quilmora::driver
