#pragma once
// The open database file of a reader, and the one place where its blocks are read and
// checked. Every way a file can fail (missing, too short, sizes that disagree, no memory)
// ends as the same failed Load.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace quilmora::db {

using Buffer = std::unique_ptr<unsigned char[]>;

class DbFile {
  public:
    explicit DbFile(const std::string& path);
    ~DbFile();
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }

    // Goes back to the start and learns the file's size; false when the file is not open.
    bool Rewind();
    uint64_t Size() const { return size_; }

    bool ReadExact(unsigned char* destination, size_t size);

    // Allocates size bytes (none for 0) and fills them from the file; false on a short read
    // or a failed allocation, with buffer left empty.
    bool ReadBlock(Buffer& buffer, uint32_t size);

  private:
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
};

}  // namespace quilmora::db
