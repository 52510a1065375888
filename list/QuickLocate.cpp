// Quick locate: a linear scan of the result in table order for the first entry whose list
// text begins with the key, then the list moved so that entry is shown and selected.
#include <algorithm>

#include "core/Globals.h"
#include "list/CODListBox.h"

namespace {

// How many entries ahead the Hebrew scan asks for records: far enough to hide a memory
// access behind the decodes in between.
constexpr uint32_t kReadAhead = 16;

}  // namespace

int32_t CODListBox::FindFirstEntry(std::string_view key) const {
    // While a worker rewrites the table the list has no rows to move; reading the table
    // then would race with the writes.
    if (g_bWorkerBusy.load()) {
        return -1;
    }
    const size_t n = std::min(key.find('\0'), key.size());
    key = key.substr(0, n);
    const uint32_t count = std::min(m_nEntryCount, kItemTableSize);
    const ProgramData* data = m_pData;
    if (data != nullptr && InputMode.load() == INPUT_HEBREW) {
        return data->m_pHebrewDb ? FindFirstHebrewEntry(*data->m_pHebrewDb, key, count) : -1;
    }
    SearchEntry scratch;
    std::string_view text;
    for (uint32_t i = 0; i < count; ++i) {
        if (EntryText(m_itemTable[i], text, scratch) && text.starts_with(key)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The entries of the alphabetical lists point all over the pool; the records are asked for
// ahead, and a record is decoded whole only when its word begins with the key.
int32_t CODListBox::FindFirstHebrewEntry(const HebrewDb& db, std::string_view key,
                                         uint32_t count) const {
    VerbRecord scratch;
    const uint32_t* entries = m_itemTable.get();
    for (uint32_t i = 0; i < count; ++i) {
        if (i + kReadAhead < count) {
            db.PrefetchRecord(entries[i + kReadAhead]);
        }
        if (db.ReadVerbRecordMatching(entries[i], key, HebrewDb::TextMatch::Prefix, scratch)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool CODListBox::RowBeginsWith(int row, std::string_view key) const {
    if (row < 0 || row >= ListBox::GetCount()) {
        return false;
    }
    key = key.substr(0, std::min(key.find('\0'), key.size()));
    SearchEntry scratch;
    std::string_view text;
    return EntryText(GetItemData(row), text, scratch) && text.starts_with(key);
}

void CODListBox::LocateEntry(std::string_view key) {
    ShowEntry(FindFirstEntry(key));
}

int32_t CODListBox::FindEntryValue(uint32_t value) const {
    if (g_bWorkerBusy.load()) {
        return -1;
    }
    const uint32_t count = std::min(m_nEntryCount, kItemTableSize);
    const uint32_t* entries = m_itemTable.get();
    const uint32_t* hit = std::find(entries, entries + count, value);
    return hit == entries + count ? -1 : static_cast<int32_t>(hit - entries);
}

void CODListBox::ShowEntry(int32_t found) {
    if (found < 0 || static_cast<uint32_t>(found) >= m_nEntryCount) {
        return;
    }
    const int page = GetScrollInfo().page;
    const int32_t lastTop = std::max<int32_t>(static_cast<int32_t>(m_nEntryCount) - page, 0);
    const int32_t top = std::min(found, lastTop);
    SetScrollTrackPos(top);
    Scroll(quilmora::ui::SB_THUMBPOSITION, PageFollow::Quiet);
    ListBox::SetCurSel(found - top);
}
