// A small writer of one-line JSON objects for the driver's answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quilmora::driver {

// Appends `utf8` as a JSON string literal (with quotes); bytes that are not valid UTF-8
// come out as U+FFFD.
void AppendJsonString(std::string& out, std::string_view utf8);

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view utf8);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A value already written as JSON.
    JsonWriter& Raw(std::string_view json);

    JsonWriter& Field(std::string_view key, std::string_view utf8) { return Key(key).String(utf8); }
    JsonWriter& Field(std::string_view key, const char* utf8) { return Key(key).String(utf8); }
    JsonWriter& Field(std::string_view key, std::int64_t value) { return Key(key).Int(value); }
    JsonWriter& Field(std::string_view key, int value) { return Key(key).Int(value); }
    JsonWriter& Field(std::string_view key, unsigned value) { return Key(key).Int(value); }
    JsonWriter& Field(std::string_view key, bool value) { return Key(key).Bool(value); }

    const std::string& Text() const { return m_out; }

  private:
    void Separate();
    std::string m_out;
    bool m_needComma = false;
};

}  // namespace quilmora::driver
