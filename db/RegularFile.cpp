#include "db/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilmora::db {

bool IdentityOf(int descriptor, FileIdentity& identity) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        return false;
    }
    identity.size = static_cast<uint64_t>(status.st_size);
    identity.modifiedSeconds = status.st_mtim.tv_sec;
    identity.modifiedNanoseconds = status.st_mtim.tv_nsec;
    return true;
}

int OpenRegularFile(const std::string& path, Links links, FileIdentity* identity) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    if (links == Links::Refuse) {
        flags |= O_NOFOLLOW;
    }
    const int descriptor = ::open(path.c_str(), flags);
    if (descriptor < 0) {
        return -1;
    }
    FileIdentity own;
    if (!IdentityOf(descriptor, identity != nullptr ? *identity : own)) {
        ::close(descriptor);
        return -1;
    }
    // O_NONBLOCK stays: reads of a regular file ignore it, and two more calls on every
    // open would weigh on a cache hit, which is little more than this open and one read.
    return descriptor;
}

}  // namespace quilmora::db
