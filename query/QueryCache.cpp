#include "query/QueryCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/ResultList.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStampName = "databases.stamp";
constexpr size_t kKeyNameLength = 10;  // KK PPPPPP FF
constexpr uint64_t kMaxFileBytes = uint64_t{kItemTableSize} * 4;

// Only big-endian machines need it.
[[maybe_unused]] uint32_t Swap32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

bool IsKeyName(std::string_view name) {
    if (name.size() < kKeyNameLength) {
        return false;
    }
    for (size_t i = 0; i < kKeyNameLength; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

// A cache file, or a temporary file of an interrupted write.
bool IsCacheFileName(std::string_view name) {
    if (!IsKeyName(name)) {
        return false;
    }
    const std::string_view rest = name.substr(kKeyNameLength);
    return rest == ".cache" || (rest.starts_with(".cache.") && rest.ends_with(".tmp"));
}

std::string StampOf(const std::vector<std::string>& databasePaths) {
    std::string stamp;
    for (const std::string& path : databasePaths) {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        const auto time = fs::last_write_time(path, ec);
        stamp += fs::path(path).filename().string();
        if (ec) {
            stamp += " missing\n";
            continue;
        }
        stamp += ' ' + std::to_string(size) + ' ' +
                 std::to_string(time.time_since_epoch().count()) + '\n';
    }
    return stamp;
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string content;
    char buffer[512];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && content.size() < 65536) {
        content.append(buffer, n);
    }
    std::fclose(file);
    return content;
}

// Writes `size` bytes to a temporary file beside `path`, then renames it over `path`.
bool WriteWhole(const std::string& path, const void* data, size_t size) {
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = ::write(file, bytes + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    ok = ::close(file) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    std::remove(temporary.c_str());
    return false;
}

// Reads exactly `size` bytes from the start of `file`, however the reads are split.
bool ReadWhole(int file, void* destination, size_t size) {
    auto* bytes = static_cast<unsigned char*>(destination);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(file, bytes + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool RemoveCacheFiles(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return false;
    }
    bool ok = true;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (IsCacheFileName(name)) {
            std::error_code removeError;
            ok = fs::remove(entry.path(), removeError) && ok;
        }
    }
    return ok;
}

}  // namespace

QueryCacheKey MakeQueryCacheKey(uint32_t kind, uint8_t currentBinyan, uint32_t currentTable,
                                uint16_t filterForm) {
    QueryCacheKey key;
    key.kind = static_cast<uint16_t>(kind);
    switch (kind) {
        case QUERY_BINYAN_TABLES:
        case QUERY_BINYAN_VERBS:
            key.parameter = currentBinyan;
            key.formValue = filterForm;
            break;
        case QUERY_ALL_TABLES:
            key.formValue = filterForm;
            break;
        case QUERY_TABLE_VERBS:
            key.parameter = currentTable;
            key.formValue = filterForm;
            break;
        default:
            break;
    }
    return key;
}

std::string QueryCacheFilePath(const std::string& folder, const QueryCacheKey& key) {
    std::string path(folder.size() + 32, '\0');
    const int n =
        std::snprintf(path.data(), path.size(), "%s/%02X%06X%02X.cache", folder.c_str(),
                      unsigned{key.kind}, unsigned{key.parameter}, unsigned{key.formValue});
    path.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return path;
}

std::string QueryCacheFolderIn(const std::string& programDir) {
    return programDir + "query cache";
}

std::string UserCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/quilmora/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.cache/quilmora/";
    }
    return {};
}

std::string QueryCacheHome(const std::string& programDir) {
    if (::access(programDir.c_str(), W_OK) == 0) {
        return programDir;
    }
    const std::string user = UserCacheFolder();
    if (user.empty()) {
        return {};
    }
    std::error_code ec;
    const fs::path base = fs::path(user).parent_path().parent_path();
    if (!fs::exists(base, ec) && fs::create_directories(base, ec)) {
        // A cache folder made for the user is the user's alone.
        fs::permissions(base, fs::perms::owner_all, ec);
    }
    fs::create_directory(user, ec);
    return fs::is_directory(user, ec) ? user : std::string();
}

std::string PrepareQueryCache(const std::string& programDir,
                              const std::vector<std::string>& databasePaths) {
    const std::string folder = QueryCacheFolderIn(programDir);
    std::error_code ec;
    fs::create_directory(folder, ec);
    const std::string stampPath = folder + "/" + kStampName;
    const std::string stamp = StampOf(databasePaths);
    if (ReadSmallFile(stampPath) == stamp) {
        return folder;
    }
    // The stamp goes first: an interrupted clean-up must not leave a stamp that vouches for
    // files of other databases.
    fs::remove(stampPath, ec);
    if (fs::exists(stampPath, ec) || !RemoveCacheFiles(folder) ||
        !WriteWhole(stampPath, stamp.data(), stamp.size())) {
        return {};
    }
    return folder;
}

std::optional<uint32_t> ReadQueryCache(const std::string& folder, const QueryCacheKey& key,
                                       uint32_t* itemTable) {
    std::memset(itemTable, 0, sizeof(uint32_t) * kItemTableSize);
    if (folder.empty()) {
        return std::nullopt;
    }
    // One open, one size query and one read: a hit should cost little beyond the copy.
    const int file = ::open(QueryCacheFilePath(folder, key).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    std::optional<uint32_t> count;
    struct stat status {};
    if (::fstat(file, &status) == 0 && status.st_size >= 0 &&
        static_cast<uint64_t>(status.st_size) <= kMaxFileBytes) {
        const size_t entries = static_cast<size_t>(status.st_size) / 4;
        if (ReadWhole(file, itemTable, entries * 4)) {
            count = static_cast<uint32_t>(entries);
        }
    }
    ::close(file);
    if (!count) {
        std::memset(itemTable, 0, sizeof(uint32_t) * kItemTableSize);
        return std::nullopt;
    }
    if constexpr (std::endian::native == std::endian::big) {
        for (uint32_t i = 0; i < *count; ++i) {
            itemTable[i] = Swap32(itemTable[i]);
        }
    }
    return count;
}

bool WriteQueryCache(const std::string& folder, const QueryCacheKey& key, const uint32_t* itemTable,
                     uint32_t count) {
    if (folder.empty() || count > kItemTableSize) {
        return false;
    }
    const std::string path = QueryCacheFilePath(folder, key);
    if constexpr (std::endian::native == std::endian::big) {
        std::vector<uint32_t> little(itemTable, itemTable + count);
        for (uint32_t& v : little) {
            v = Swap32(v);
        }
        return WriteWhole(path, little.data(), sizeof(uint32_t) * count);
    }
    return WriteWhole(path, itemTable, sizeof(uint32_t) * count);
}
