#pragma once
// The storage of a result list's ItemTable: kItemTableSize zeroed entries on a page
// boundary. Cache files are read straight into the table, and the kernel's copy from the
// page cache runs several times slower on some processors when the destination lies a few
// bytes past a page boundary, which is where a plain allocation of this size lands.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "core/ResultList.h"

namespace quilmora::list {

constexpr std::align_val_t kItemTableAlignment{4096};

struct ItemTableDelete {
    void operator()(uint32_t* table) const { ::operator delete[](table, kItemTableAlignment); }
};

using ItemTableStorage = std::unique_ptr<uint32_t[], ItemTableDelete>;

inline ItemTableStorage MakeItemTable() {
    return ItemTableStorage(new (kItemTableAlignment) uint32_t[core::kItemTableSize]());
}

}  // namespace quilmora::list
