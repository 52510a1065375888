#include "db/DbFile.h"

#include <new>

namespace quilmora::db {

DbFile::DbFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}

DbFile::~DbFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool DbFile::Rewind() {
    if (file_ == nullptr || std::fseek(file_, 0, SEEK_END) != 0) {
        return false;
    }
    const long end = std::ftell(file_);
    if (end < 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
        return false;
    }
    size_ = static_cast<uint64_t>(end);
    return true;
}

bool DbFile::ReadExact(unsigned char* destination, size_t size) {
    return size == 0 || std::fread(destination, 1, size, file_) == size;
}

bool DbFile::ReadBlock(Buffer& buffer, uint32_t size) {
    buffer.reset();
    if (size == 0) {
        return true;
    }
    Buffer block(new (std::nothrow) unsigned char[size]);
    if (block == nullptr || !ReadExact(block.get(), size)) {
        return false;
    }
    buffer = std::move(block);
    return true;
}

}  // namespace quilmora::db
