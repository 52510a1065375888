/*
 * Opens a database file and reads it front to back into buffers, block by block. ReadBlock and
 * ReadPool share FillBlock, which takes each block's place within a page from m_position, the
 * count that ReadExact advances. Reads need an open file, so Rewind, which reports a missing one,
 * comes first.
 */
#include "db/DbFile.h"

#include <unistd.h>

#include <algorithm>
#include <new>

#include "db/Scramble.h"

namespace quilmora::db {

namespace {

constexpr size_t kPageSize = 4096;
// A multiple of the key's 256-byte period, small enough to stay in a core's own cache.
constexpr size_t kPoolPiece = 256 * 1024;
static_assert(kPoolPiece % 256 == 0);

}  // namespace

bool Buffer::Allocate(size_t size, size_t phase) {
    reset();
    std::unique_ptr<unsigned char[]> storage(new (std::nothrow) unsigned char[size + kPageSize]);
    if (storage == nullptr) {
        return false;
    }
    const auto address = reinterpret_cast<uintptr_t>(storage.get());
    // Skips forward to the wanted page offset: at address offset 200 with phase 100, skip is 3996,
    // and 200 + 3996 is 100 past a page boundary. It stays below kPageSize, which the extra page
    // allocated above covers.
    const size_t skip = (phase + kPageSize - address % kPageSize) % kPageSize;
    m_data = storage.get() + skip;
    m_storage = std::move(storage);
    return true;
}

DbFile::DbFile(const std::string& path) {
    const int descriptor = OpenRegularFile(path, Links::Follow);
    if (descriptor >= 0) {
        m_file = ::fdopen(descriptor, "rb");
        if (m_file == nullptr) {
            ::close(descriptor);
        }
    }
}

DbFile::~DbFile() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

bool DbFile::Rewind() {
    m_position = 0;
    return m_file != nullptr && IdentityOf(::fileno(m_file), m_identity) &&
           std::fseek(m_file, 0, SEEK_SET) == 0;
}

bool DbFile::ReadExact(unsigned char* destination, size_t size) {
    if (size != 0 && std::fread(destination, 1, size, m_file) != size) {
        return false;
    }
    m_position += size;
    return true;
}

bool DbFile::ReadBlock(Buffer& buffer, uint32_t size) {
    return FillBlock(buffer, size, false);
}

bool DbFile::ReadPool(Buffer& buffer, uint32_t size) {
    return FillBlock(buffer, size, true);
}

bool DbFile::FillBlock(Buffer& buffer, uint32_t size, bool unscramble) {
    buffer.reset();
    if (size == 0) {
        return true;
    }
    // Filled locally and handed over only when complete, so a failure midway leaves the caller's
    // buffer empty.
    Buffer block;
    if (!block.Allocate(size, m_position % kPageSize)) {
        return false;
    }
    for (size_t done = 0; done < size;) {
        // A plain block is read in one go; a pool of 600000 bytes takes pieces of 262144, 262144
        // and 75712.
        const size_t piece = std::min<size_t>(unscramble ? kPoolPiece : size, size - done);
        if (!ReadExact(block.get() + done, piece)) {
            return false;
        }
        if (unscramble) {
            // The key repeats every 256 offsets and pieces start at multiples of it.
            ScramblePool(block.get() + done, piece);
        }
        done += piece;
    }
    buffer = std::move(block);
    return true;
}

}  // namespace quilmora::db
