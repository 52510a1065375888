#include "query/QueryCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "core/ResultList.h"

namespace quilmora::query {

using core::kItemTableSize;
using core::QUERY_ALL_TABLES;
using core::QUERY_BINYAN_TABLES;
using core::QUERY_BINYAN_VERBS;
using core::QUERY_TABLE_VERBS;

namespace fs = std::filesystem;
using db::Links;
using db::OpenRegularFile;

namespace {

constexpr std::string_view kStampName = "databases.stamp";
constexpr std::string_view kAnswerSuffix = ".cache";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kLongestTemporaryMark = 16;
constexpr uint64_t kMaxFileBytes = uint64_t{kItemTableSize} * 4;
constexpr size_t kMaxStampBytes = 65536;

// Only big-endian machines need it.
[[maybe_unused]] uint32_t Swap32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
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

bool WriteAll(int file, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(file, bytes + done, size - done);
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

std::optional<std::string> ReadStamp(const std::string& folder) {
    db::FileIdentity identity;
    const int file =
        OpenRegularFile(folder + "/" + std::string(kStampName), Links::Refuse, &identity);
    if (file < 0) {
        return std::nullopt;
    }
    std::optional<std::string> content;
    if (identity.size <= kMaxStampBytes) {
        std::string bytes(identity.size, '\0');
        if (ReadWhole(file, bytes.data(), bytes.size())) {
            content = std::move(bytes);
        }
    }
    ::close(file);
    return content;
}

// Removes the files (never folders) in `folder` whose names `belongs` accepts; a link is
// removed itself, not what it names.
template <class Belongs>
bool RemoveFilesNamed(const std::string& folder, Belongs belongs) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return false;
    }
    bool ok = true;
    for (const fs::directory_entry& entry : it) {
        std::error_code statusError;
        if (!belongs(entry.path().filename().string()) ||
            entry.symlink_status(statusError).type() == fs::file_type::directory) {
            continue;
        }
        std::error_code removeError;
        ok = fs::remove(entry.path(), removeError) && ok;
    }
    return ok;
}

bool FsyncFolder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool ok = ::fsync(descriptor) == 0;
    ::close(descriptor);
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

std::string QueryCacheFileName(const QueryCacheKey& key) {
    char name[32];
    const int n = std::snprintf(name, sizeof name, "%02X%06X%02X.cache", unsigned{key.kind},
                                unsigned{key.parameter}, unsigned{key.formValue});
    return std::string(name, n > 0 ? static_cast<size_t>(n) : 0);
}

bool IsQueryCacheFileName(std::string_view name) {
    // Every length between the narrowest and the widest key's name, in the digits it uses.
    static const size_t shortest = QueryCacheFileName({}).size();
    static const size_t longest = QueryCacheFileName({0xFFFF, 0xFFFFFFFF, 0xFFFF}).size();
    if (name.size() < shortest || name.size() > longest || !name.ends_with(kAnswerSuffix)) {
        return false;
    }
    const std::string_view digits = name.substr(0, name.size() - kAnswerSuffix.size());
    for (char c : digits) {
        if (!IsUpperHex(c)) {
            return false;
        }
    }
    return true;
}

bool IsQueryCacheTemporaryName(std::string_view name) {
    if (!name.ends_with(kTemporarySuffix)) {
        return false;
    }
    name.remove_suffix(kTemporarySuffix.size());
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view mark = name.substr(dot + 1);
    if (mark.empty() || mark.size() > kLongestTemporaryMark) {
        return false;
    }
    for (char c : mark) {
        if (!IsLetterOrDigit(c)) {
            return false;
        }
    }
    const std::string_view target = name.substr(0, dot);
    return target == kStampName || IsQueryCacheFileName(target);
}

std::string QueryCacheFilePath(const std::string& folder, const QueryCacheKey& key) {
    return folder + "/" + QueryCacheFileName(key);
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

std::string DatabaseStamp(const std::vector<LoadedDatabase>& databases) {
    std::string stamp;
    for (const LoadedDatabase& database : databases) {
        const db::FileIdentity& id = database.identity;
        stamp += database.name + ' ' + std::to_string(id.size) + ' ' +
                 std::to_string(id.modifiedSeconds) + '.' + std::to_string(id.modifiedNanoseconds) +
                 '\n';
    }
    return stamp;
}

std::string PrepareQueryCache(const std::string& programDir, const std::string& stamp) {
    // No home for the cache (QueryCacheHome found none): not a folder relative to wherever
    // the program was started from.
    if (programDir.empty()) {
        return {};
    }
    const std::string folder = QueryCacheFolderIn(programDir);
    std::error_code ec;
    fs::create_directory(folder, ec);
    // Left by writes that never finished (a crash, a kill, a full disk); a write of another
    // instance that is under way at this moment only loses its answer.
    RemoveFilesNamed(folder, IsQueryCacheTemporaryName);
    if (QueryCacheStampHolds(folder, stamp)) {
        return folder;
    }
    // The stamp goes first: an interrupted clean-up must not leave a stamp that vouches for
    // files of other databases.
    const std::string stampPath = folder + "/" + std::string(kStampName);
    fs::remove(stampPath, ec);
    if (fs::exists(fs::symlink_status(stampPath, ec)) ||
        !RemoveFilesNamed(folder, IsQueryCacheFileName) ||
        !PendingCacheFile::Write(folder, std::string(kStampName), stamp.data(), stamp.size())
             .Finish()) {
        return {};
    }
    return folder;
}

namespace {

// A stamp file as the file system tells one version from another without reading it.
struct StampVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    bool Is(const struct stat& s) const {
        return device == s.st_dev && inode == s.st_ino && size == s.st_size &&
               changed.tv_sec == s.st_ctim.tv_sec && changed.tv_nsec == s.st_ctim.tv_nsec;
    }
};

// The last stamp file read that held, when its version can vouch for it. A new file takes
// its change time from a coarse clock and may take a freed inode, so only a version whose
// change time lay well before the read is trusted: whatever replaces it later differs in it.
struct StampMemo {
    std::mutex mutex;
    std::string folder;
    std::string stamp;
    std::optional<StampVersion> version;
};

StampMemo& TheStampMemo() {
    static StampMemo memo;
    return memo;
}

constexpr int64_t kSettledSeconds = 3;

}  // namespace

bool QueryCacheStampHolds(const std::string& folder, const std::string& stamp) {
    if (folder.empty()) {
        return false;
    }
    // One status call instead of the four of a read: every cache hit pays for this check.
    struct stat status {};
    const std::string path = folder + "/" + std::string(kStampName);
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    StampMemo& memo = TheStampMemo();
    {
        const std::lock_guard lock(memo.mutex);
        if (memo.version && memo.version->Is(status) && memo.folder == folder &&
            memo.stamp == stamp) {
            return true;
        }
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (ReadStamp(folder) != stamp) {
        return false;
    }
    // Read after the status call: if the file was replaced in between, the memo names the
    // version that is gone and only costs the next check a read.
    if (now.tv_sec - status.st_ctim.tv_sec >= kSettledSeconds) {
        const std::lock_guard lock(memo.mutex);
        memo.folder = folder;
        memo.stamp = stamp;
        memo.version = StampVersion{status.st_dev, status.st_ino, status.st_size, status.st_ctim};
    }
    return true;
}

std::optional<uint32_t> ReadQueryCache(const std::string& folder, const QueryCacheKey& key,
                                       uint32_t* itemTable) {
    return ReadQueryCache(folder, key, itemTable, kItemTableSize);
}

std::optional<uint32_t> ReadQueryCache(const std::string& folder, const QueryCacheKey& key,
                                       uint32_t* itemTable, uint32_t used) {
    used = std::min(used, kItemTableSize);
    // A hit overwrites the entries it reads, so only those past the answer are cleared, after
    // the read; a miss clears whatever may hold anything.
    const auto miss = [&](size_t written) -> std::optional<uint32_t> {
        std::memset(itemTable, 0, sizeof(uint32_t) * std::max<size_t>(used, written));
        return std::nullopt;
    };
    if (folder.empty()) {
        return miss(0);
    }
    // One open, one size query and one read: a hit should cost little beyond the copy.
    db::FileIdentity identity;
    const int file = OpenRegularFile(QueryCacheFilePath(folder, key), Links::Refuse, &identity);
    if (file < 0) {
        return miss(0);
    }
    if (identity.size > kMaxFileBytes) {
        ::close(file);
        return miss(0);
    }
    const auto count = static_cast<uint32_t>(static_cast<size_t>(identity.size) / 4);
    const bool read = ReadWhole(file, itemTable, size_t{count} * 4);
    ::close(file);
    if (!read) {
        return miss(count);
    }
    if (count < used) {
        std::memset(itemTable + count, 0, sizeof(uint32_t) * (used - count));
    }
    if constexpr (std::endian::native == std::endian::big) {
        for (uint32_t i = 0; i < count; ++i) {
            itemTable[i] = Swap32(itemTable[i]);
        }
    }
    return count;
}

PendingCacheFile::~PendingCacheFile() {
    Discard();
}

PendingCacheFile::PendingCacheFile(PendingCacheFile&& other) noexcept {
    *this = std::move(other);
}

PendingCacheFile& PendingCacheFile::operator=(PendingCacheFile&& other) noexcept {
    if (this != &other) {
        Discard();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_folder = std::move(other.m_folder);
        m_temporary = std::move(other.m_temporary);
        m_name = std::move(other.m_name);
    }
    return *this;
}

PendingCacheFile PendingCacheFile::Write(const std::string& folder, const std::string& name,
                                         const void* data, size_t size) {
    PendingCacheFile file;
    // Created exclusively under a name nobody can guess: a link or file planted beside the
    // answer is never opened, and the file lies inside the folder whatever the name was.
    std::string temporary = folder + "/" + name + ".XXXXXX" + std::string(kTemporarySuffix);
    const int descriptor =
        ::mkostemps(temporary.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
    if (descriptor < 0) {
        return file;
    }
    file.m_descriptor = descriptor;
    file.m_folder = folder;
    file.m_temporary = std::move(temporary);
    file.m_name = name;
    // Readable by every user of a shared program folder, as a plain created file would be.
    if (::fchmod(descriptor, 0644) != 0 || !WriteAll(descriptor, data, size)) {
        file.Discard();
    }
    return file;
}

bool PendingCacheFile::Finish() {
    if (m_descriptor < 0) {
        return false;
    }
    // The bytes before the name: after a power cut a named answer is whole, never short.
    const bool synced = ::fsync(m_descriptor) == 0;
    const bool closed = ::close(std::exchange(m_descriptor, -1)) == 0;
    if (!synced || !closed ||
        std::rename(m_temporary.c_str(), (m_folder + "/" + m_name).c_str()) != 0) {
        std::remove(m_temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder; if that fails the answer is still
    // whole, only perhaps not yet there after a power cut.
    FsyncFolder(m_folder);
    return true;
}

void PendingCacheFile::Discard() {
    if (m_descriptor >= 0) {
        ::close(std::exchange(m_descriptor, -1));
        std::remove(m_temporary.c_str());
    }
}

PendingCacheFile BeginQueryCacheWrite(const std::string& folder, const QueryCacheKey& key,
                                      const uint32_t* itemTable, uint32_t count) {
    if (folder.empty() || count > kItemTableSize) {
        return {};
    }
    const std::string name = QueryCacheFileName(key);
    if constexpr (std::endian::native == std::endian::big) {
        std::vector<uint32_t> little(itemTable, itemTable + count);
        for (uint32_t& v : little) {
            v = Swap32(v);
        }
        return PendingCacheFile::Write(folder, name, little.data(), sizeof(uint32_t) * count);
    }
    return PendingCacheFile::Write(folder, name, itemTable, sizeof(uint32_t) * count);
}

bool WriteQueryCache(const std::string& folder, const QueryCacheKey& key, const uint32_t* itemTable,
                     uint32_t count) {
    return BeginQueryCacheWrite(folder, key, itemTable, count).Finish();
}

}  // namespace quilmora::query
