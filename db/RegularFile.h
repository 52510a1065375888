#pragma once
// Opening a file that must be a regular file. A FIFO, a device or a directory at the name
// fails at once instead of blocking the caller, and the caller learns the opened file's size
// and modification time from the descriptor itself, not from the name (which another
// process may point at another file meanwhile).

#include <cstdint>
#include <string>

namespace quilmora::db {

// What tells one version of a file from another.
struct FileIdentity {
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

enum class Links { Follow, Refuse };

// A read-only descriptor (close-on-exec) of the regular file at `path`, or -1. With
// Links::Refuse a symbolic link at the name is refused too. `identity`, when given, is
// filled from the open descriptor. The descriptor keeps O_NONBLOCK, which reads of a
// regular file ignore.
int OpenRegularFile(const std::string& path, Links links, FileIdentity* identity = nullptr);

// The identity of an open descriptor; false when it is not a regular file.
bool IdentityOf(int descriptor, FileIdentity& identity);

}  // namespace quilmora::db
