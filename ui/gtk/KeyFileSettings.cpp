// Settings files on the desktop: GLib's key files, which the desktop's other programs and
// the headless backend's plain codec (ui/KeyFile.h) read and write alike.
#include <glib.h>

#include "ui/KeyFile.h"
#include "ui/gtk/GtkBackend.h"

namespace quilmora::ui::gtk {

bool GtkBackend::RemembersSettings() {
    return true;
}

std::string GtkBackend::EncodeSettings(const SettingsValues& values) {
    GKeyFile* file = g_key_file_new();
    const std::string group(kSettingsGroup);
    for (const auto& [key, value] : values) {
        g_key_file_set_string(file, group.c_str(), key.c_str(), value.c_str());
    }
    gsize length = 0;
    gchar* data = g_key_file_to_data(file, &length, nullptr);
    std::string text = data ? std::string(data, length) : EncodeKeyFile(values);
    g_free(data);
    g_key_file_free(file);
    return text;
}

bool GtkBackend::DecodeSettings(std::string_view text, SettingsValues& values, std::string& error) {
    values.clear();
    GKeyFile* file = g_key_file_new();
    GError* failure = nullptr;
    if (!g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_NONE, &failure)) {
        error = failure ? failure->message : "not a key file";
        g_clear_error(&failure);
        g_key_file_free(file);
        return false;
    }
    const std::string group(kSettingsGroup);
    gsize count = 0;
    // A file without the group holds no settings; that is no error.
    gchar** keys = g_key_file_get_keys(file, group.c_str(), &count, nullptr);
    for (gsize i = 0; keys != nullptr && i < count; ++i) {
        if (gchar* value = g_key_file_get_string(file, group.c_str(), keys[i], nullptr)) {
            values[keys[i]] = value;
            g_free(value);
        }
    }
    g_strfreev(keys);
    g_key_file_free(file);
    return true;
}

}  // namespace quilmora::ui::gtk
