// Settings that last between runs: typed values by key, kept in one key file
// (settings.ini, group [Settings]) that is read once when it is opened and written whole,
// by a temporary file and a rename, whenever a value changes.
//
// The text format is the backend's: the desktop uses GLib's key files, the headless backend
// the plain codec of ui/KeyFile.h, which reads and writes the same files. A file that cannot
// be read, is not a well-formed key file or is too large gives no values and one line on
// standard error; a value that does not parse as the type asked for reads as missing, so the
// caller keeps its start value. Nothing here throws or ends the program.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quilmora::ui {

// Key to value text, as a key file holds them (unescaped).
using SettingsValues = std::map<std::string, std::string, std::less<>>;

class Settings {
  public:
    // Reads the file at `path`; an empty path remembers nothing and touches no file.
    void Open(std::string path);
    const std::string& path() const { return m_path; }
    bool remembers() const { return !m_path.empty(); }

    std::optional<int> GetInt(std::string_view key) const;
    std::optional<bool> GetBool(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;

    // Sets a value and, when it changed, writes the file. False when the file could not be
    // written (the value is kept for this run; a line went to standard error).
    bool SetInt(std::string_view key, int value);
    bool SetBool(std::string_view key, bool value);
    bool SetString(std::string_view key, std::string_view value);

    const SettingsValues& values() const { return m_values; }

  private:
    bool Set(std::string_view key, std::string value);
    bool Save() const;

    std::string m_path;
    SettingsValues m_values;
};

// The settings file of this run: $QUILMORA_CONFIG_DIR/settings.ini when that is set; else,
// when the backend remembers settings by default (the desktop),
// $XDG_CONFIG_HOME/quilmora/settings.ini or ~/.config/quilmora/settings.ini; else empty (a
// scripted run remembers nothing unless asked to).
std::string SettingsFilePath();

// The largest settings file that is read; a larger one is refused as hostile.
constexpr size_t kSettingsFileLimit = 64 * 1024;

}  // namespace quilmora::ui
