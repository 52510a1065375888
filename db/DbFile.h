#pragma once
// The open database file of a reader, and the one place where its blocks are read and
// checked. Every way a file can fail (missing, not a regular file, too short, sizes that
// disagree, no memory) ends as the same failed Load.
//
// A block's bytes are placed at the same offset within a memory page as they have within
// the file. The kernel copies a read from the page cache page by page; on some processors
// that copy runs several times slower when the destination lies a few bytes past the
// source's offset in its page, which is just where a plain large allocation puts it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "db/RegularFile.h"

namespace quilmora::db {

// The bytes of one block; empty (null) until filled.
class Buffer {
  public:
    unsigned char* get() const { return m_data; }
    void reset() {
        m_storage.reset();
        m_data = nullptr;
    }
    // Room for size bytes starting `phase` bytes past a page boundary; false without memory.
    bool Allocate(size_t size, size_t phase);

  private:
    std::unique_ptr<unsigned char[]> m_storage;
    unsigned char* m_data = nullptr;
};

class DbFile {
  public:
    explicit DbFile(const std::string& path);
    ~DbFile();
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }

    // Goes back to the start and learns the file's size; false when the file is not open.
    bool Rewind();
    uint64_t Size() const { return m_identity.size; }
    // The opened file's size and modification time, as of the last Rewind.
    const FileIdentity& Identity() const { return m_identity; }

    bool ReadExact(unsigned char* destination, size_t size);

    // Allocates size bytes (none for 0) and fills them from the file; false on a short read
    // or a failed allocation, with buffer left empty.
    bool ReadBlock(Buffer& buffer, uint32_t size);
    // ReadBlock of a scrambled pool, unscrambled piece by piece while each piece is still in
    // the processor's cache.
    bool ReadPool(Buffer& buffer, uint32_t size);

  private:
    bool FillBlock(Buffer& buffer, uint32_t size, bool unscramble);

    std::FILE* m_file = nullptr;
    FileIdentity m_identity;
    uint64_t m_position = 0;
};

}  // namespace quilmora::db
