// What the search worker, the query cache and the page builders need of the result list,
// which lives in a higher layer.
#pragma once

#include <cstdint>

namespace quilmora::core {

constexpr uint32_t kItemTableSize = 210000;

class IResultList {
  public:
    virtual ~IResultList() = default;

    // Worker thread: index 0 clears the whole table first (what the mark below says is
    // used of it).
    virtual void SetEntry(uint32_t index, uint32_t value) = 0;
    // Worker thread: SetEntry(first + i, values[i]) for every i below n, in one call.
    virtual void SetEntries(uint32_t first, const uint32_t* values, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) {
            SetEntry(first + i, values[i]);
        }
    }
    // Worker thread: publishes `count` entries (the list's row updates run on the UI thread).
    virtual void SetEntryCount(uint32_t count) = 0;
    // Worker thread: removes every row of the list box (the entry count stays).
    virtual void RemoveAllRows() = 0;
    // The kItemTableSize entries; the query cache reads and writes them whole.
    virtual uint32_t* ItemTable() = 0;
    // Worker thread: the table's high-water mark. Every entry from it on is 0, so a new
    // list clears only what the last one used, not all 840 000 bytes. Whoever writes entries
    // through ItemTable() reports how far it wrote with SetUsedEntries. A list that keeps no
    // mark counts the whole table as used.
    virtual uint32_t UsedEntries() const { return kItemTableSize; }
    virtual void SetUsedEntries(uint32_t) {}
    virtual uint32_t EntryCount() const = 0;

    // User-interface thread: the list box's rows and selection.
    virtual int GetCurSel() const = 0;
    virtual int SetCurSel(int row) = 0;
    virtual uint32_t GetItemData(int row) const = 0;
    virtual int GetCount() const = 0;
};

}  // namespace quilmora::core
