/*
 * Loads a small key file into a map, answers typed lookups from that map, and writes the whole
 * file again when a value changes. Open reads with ReadSmallFile and hands the text to a decoder;
 * the setters all end in Set, which calls Save if there is a path. The map stays the truth for the
 * run: a failed read leaves it empty and a failed write leaves the new value in it. The backend's
 * codec is used when a backend is installed, the plain key file codec otherwise, so install the
 * backend before opening.
 */
#include "ui/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "ui/Backend.h"
#include "ui/KeyFile.h"

namespace quilmora::ui {

namespace {

void Complain(const std::string& path, const std::string& what) {
    std::fprintf(stderr, "quilmora: settings file %s: %s\n", path.c_str(), what.c_str());
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Reads a regular file of at most kSettingsFileLimit bytes; a FIFO, a device or a larger
// file is refused without blocking on it or reading it whole.
enum class ReadResult { Missing, Read, Refused };
ReadResult ReadSmallFile(const std::string& path, std::string& text, std::string& why) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once instead of hanging,
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file is the normal first run, so it gets its own result and Open prints
        // nothing for it.
        if (errno == ENOENT) {
            return ReadResult::Missing;
        }
        why = std::strerror(errno);
        return ReadResult::Refused;
    }
    struct stat st {};
    ReadResult result = ReadResult::Read;
    // Asks about the open descriptor rather than the path, so the file that is checked is the file
    // that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        result = ReadResult::Refused;
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                why = std::strerror(errno);
                result = ReadResult::Refused;
                break;
            }
            if (n == 0) {
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
            // Tested after each chunk, not from the size fstat gave, so a file that grows is still
            // bounded. Exactly 65536 bytes pass and 65537 are refused; text never holds more than
            // the limit plus one 4096-byte chunk.
            if (text.size() > kSettingsFileLimit) {
                why = "larger than " + std::to_string(kSettingsFileLimit) + " bytes";
                result = ReadResult::Refused;
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

// A write may take just part of the text, so done advances by what was accepted and the loop
// offers the rest.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too; otherwise a write that makes no progress would loop forever.
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void Settings::Open(std::string path) {
    m_path = std::move(path);
    // Cleared before any early return, so values of a previously opened file never mix with the
    // new one.
    m_values.clear();
    if (m_path.empty()) {
        return;
    }
    std::string text;
    std::string why;
    switch (ReadSmallFile(m_path, text, why)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Refused:
            Complain(m_path, "cannot be read (" + why + "); start values used");
            return;
        case ReadResult::Read:
            break;
    }
    const bool decoded = HasBackend() ? GetBackend().DecodeSettings(text, m_values, why)
                                      : DecodeKeyFile(text, m_values, why);
    if (!decoded) {
        // Drops whatever the decoder stored before it failed, so a broken file gives no values
        // rather than some.
        m_values.clear();
        Complain(m_path, "is not a settings file (" + why + "); start values used");
    }
}

std::optional<int> Settings::GetInt(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return std::nullopt;
    }
    const std::string& text = it->second;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number in the range of int. "12" gives 12; "12x" stops early at
    // the x, "+12" and " 12" do not parse, and a number too large sets ec, so each of these reads
    // as missing.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> Settings::GetBool(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return std::nullopt;
    }
    // The spellings a key file's booleans take.
    if (it->second == "true" || it->second == "1") {
        return true;
    }
    if (it->second == "false" || it->second == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<std::string> Settings::GetString(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool Settings::SetInt(std::string_view key, int value) {
    return Set(key, std::to_string(value));
}

bool Settings::SetBool(std::string_view key, bool value) {
    return Set(key, value ? "true" : "false");
}

bool Settings::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value));
}

bool Settings::Set(std::string_view key, std::string value) {
    const auto it = m_values.find(key);
    // An unchanged value costs no disk write, so callers may store settings freely.
    if (it != m_values.end() && it->second == value) {
        return true;
    }
    m_values[std::string(key)] = std::move(value);
    // Without a path the value lives in memory for this run, and that counts as success.
    return !remembers() || Save();
}

bool Settings::Save() const {
    namespace fs = std::filesystem;
    const fs::path file(m_path);
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            Complain(m_path, "its folder cannot be made (" + ec.message() + ")");
            return false;
        }
    }
    const std::string text =
        HasBackend() ? GetBackend().EncodeSettings(m_values) : EncodeKeyFile(m_values);
    // A temporary beside the file, renamed over it: a reader never sees half a file, and
    // a symbolic link in its place is replaced rather than written through.
    std::string temporary = m_path + ".XXXXXX";
    // Replaces the six X characters in place, so from here on the string holds the real name that
    // rename and unlink need.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Complain(m_path, std::string("cannot be written (") + std::strerror(errno) + ")");
        return false;
    }
    // The data is flushed before the rename, so after a crash the settings name should not lead to
    // contents that never reached the disk.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // The tests stop at the first failure, so the old file is replaced just when writing, flushing
    // and closing all succeeded.
    if (!written || !closed || ::rename(temporary.c_str(), m_path.c_str()) != 0) {
        Complain(m_path, std::string("cannot be written (") + std::strerror(errno) + ")");
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string SettingsFilePath() {
    // EnvOrEmpty makes an unset variable and an empty one look alike, so setting it to nothing
    // does not redirect the file.
    const std::string override = EnvOrEmpty("QUILMORA_CONFIG_DIR");
    if (!override.empty()) {
        return override + "/settings.ini";
    }
    if (!HasBackend() || !GetBackend().RemembersSettings()) {
        return {};
    }
    const std::string config = EnvOrEmpty("XDG_CONFIG_HOME");
    // The base folder must be absolute; a relative one is ignored.
    if (!config.empty() && config.front() == '/') {
        return config + "/quilmora/settings.ini";
    }
    const std::string home = EnvOrEmpty("HOME");
    // An empty result, passed to Settings::Open, means that nothing is remembered.
    if (home.empty()) {
        return {};
    }
    return home + "/.config/quilmora/settings.ini";
}

}  // namespace quilmora::ui
