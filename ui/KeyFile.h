// The plain key-file codec: the group [Settings] of a key file as GLib writes and reads it
// (comments, groups, key=value lines with the escapes \s \n \t \r \\), for backends without
// GLib. Other groups and localized keys (key[ru]=) are skipped.
#pragma once

#include <string>
#include <string_view>

#include "ui/Settings.h"

namespace quilmora::ui {

inline constexpr std::string_view kSettingsGroup = "Settings";

// The text of a key file that holds `values` in the settings group.
std::string EncodeKeyFile(const SettingsValues& values);
// Reads the settings group of a key file. False, with the reason, when the text is not a
// well-formed key file (a line that is neither a comment, a group nor key=value, a key
// before any group, text that is not UTF-8); a value with an unknown escape is left out.
bool DecodeKeyFile(std::string_view text, SettingsValues& values, std::string& error);

}  // namespace quilmora::ui
