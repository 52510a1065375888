// The result list: a sliding window of visible rows over a table of up to 210000 record
// references.
//
// The list box never holds more rows than fit in its height (P). The found entries live in
// m_itemTable; row r shows entry T + r, where T, the top entry, is the position of the
// window's vertical scroll bar (range 0 .. count - 1, page P). The control runs that bar
// itself: every scroll code, key and wheel turn computes a new top, refills the rows' item
// data from the table and redraws them, and then shows the page of the entry now under the
// selected row. Rows are drawn from the record their entry points to, at draw time only.
//
// The search worker writes the table and publishes it with SetEntryCount from its own
// thread; the row and scroll-bar work of SetEntryCount runs on the UI thread (a
// synchronous send), and the table is only written while the list box has no rows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/ProgramData.h"
#include "core/ResultList.h"
#include "list/ItemTable.h"
#include "ui/ListBox.h"

namespace quilmora::list {

class CODListBox : public ui::ListBox, public core::IResultList {
  public:
    // `data`: the program data whose databases and size flag the list draws from; without
    // it rows draw nothing and have the small height.
    explicit CODListBox(core::ProgramData* data = nullptr);
    ~CODListBox() override;
    void SetProgramData(core::ProgramData* data) { m_pData = data; }

    // Events, wired by the dialog: the selected row's page is to be shown (after a scroll,
    // Home or End), and a keyboard-layout switch was asked for while the list had the focus.
    std::function<void()> onShowSelectedEntry;
    std::function<void()> onLayoutSwitch;

    std::intptr_t DefWindowProc(ui::Message& message) override;
    void DrawItem(const ui::DrawItemInfo& info) override;
    int MeasureItem(int index) override;

    // IResultList.
    void SetEntry(uint32_t index, uint32_t value) override;
    void SetEntries(uint32_t first, const uint32_t* values, uint32_t n) override;
    void SetEntryCount(uint32_t count) override;
    void RemoveAllRows() override;
    uint32_t* ItemTable() override { return m_itemTable.get(); }
    uint32_t UsedEntries() const override { return m_nUsedEntries; }
    void SetUsedEntries(uint32_t used) override {
        m_nUsedEntries = std::min(used, core::kItemTableSize);
    }
    uint32_t EntryCount() const override { return m_nEntryCount; }
    int GetCurSel() const override { return ListBox::GetCurSel(); }
    int SetCurSel(int row) override { return ListBox::SetCurSel(row); }
    uint32_t GetItemData(int row) const override {
        return static_cast<uint32_t>(ListBox::GetItemData(row));
    }
    int GetCount() const override { return ListBox::GetCount(); }

    // After the list's height changed: as many rows as now fit, the same top entry and the
    // same selected entry, moved into view when it would fall below. No page is shown. While
    // a worker runs nothing changes (the end of its query sizes the rows).
    void FitRowsToHeight();

    // Quick locate: the index of the first entry whose list text begins with `key` (bytes
    // of the search code page), or -1.
    int32_t FindFirstEntry(std::string_view key) const;
    // Makes the first matching entry the top row (or shows the last screenful when it lies
    // there) and selects its row; no match changes nothing. No notification is sent.
    void LocateEntry(std::string_view key);
    // The index of the first entry holding `value` (a pool position), or -1; -1 too while
    // a worker rewrites the table.
    int32_t FindEntryValue(uint32_t value) const;
    // Moves the list so that entry `index` is shown and selected, as quick locate does.
    void ShowEntry(int32_t index);
    // Whether the list text of visible row `row` begins with `key`, compared as the locate
    // compares (false for no such row or an undecodable record).
    bool RowBeginsWith(int row, std::string_view key) const;

    // The list text of entry value `entry` in the current input mode; false when the record
    // cannot be decoded.
    bool EntryText(uint32_t entry, std::string_view& text, db::SearchEntry& scratch) const;

    ItemTableStorage m_itemTable;
    uint32_t m_nEntryCount = 0;
    // Entries from here on are 0 (the table starts zeroed); written on the worker thread.
    uint32_t m_nUsedEntries = 0;

  protected:
    // Draws one row: background, `text` in the list's alignment and direction, focus frame.
    // `utf8` texts are drawn as they are (they carry no colour marks); other texts are bytes
    // of the row font's code page.
    void DrawRowText(const ui::DrawItemInfo& info, std::string_view text, bool utf8 = false);

  private:
    enum class PageFollow { Show, Quiet };

    int32_t FindFirstHebrewEntry(const db::HebrewDb& db, std::string_view key,
                                 uint32_t count) const;
    int RowHeight() const;
    // The scroll handling of one code; `follow` Quiet leaves the page alone (quick locate).
    void Scroll(int code, PageFollow follow);
    void HandleKey(int key, ui::Message& message, std::intptr_t& result, bool& native);

    core::ProgramData* m_pData = nullptr;
};

}  // namespace quilmora::list
