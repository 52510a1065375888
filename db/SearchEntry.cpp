/*
 * Cuts the fixed-size text field at its first zero byte; the view points into the entry itself, so
 * the entry must outlive it unchanged.
 */
#include "db/SearchEntry.h"

#include <cstring>

#include "db/Layout.h"

namespace quilmora::db {

std::string_view SearchEntry::Text() const {
    const unsigned char* text = bytes + kSearchTextOffset;
    const void* end = std::memchr(text, 0, kSearchTextSize);
    const size_t size = end != nullptr
                            ? static_cast<size_t>(static_cast<const unsigned char*>(end) - text)
                            : kSearchTextSize;
    return {reinterpret_cast<const char*>(text), size};
}

}  // namespace quilmora::db
