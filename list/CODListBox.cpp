/*
 * Turns input into scrolling and table entries into drawn rows. Wheel turns become key messages,
 * and paging keys or arrows at an edge row become scroll messages, all sent to the list itself.
 * Scroll computes the top entry, copies table values into the rows' item data, repaints and then
 * raises onShowSelectedEntry. Drawing goes from a row's item data through EntryText to
 * DrawRowText. A new result is written from entry 0 on, which clears the old one, and
 * SetEntryCount has to follow the writes, as it creates the rows and fills them through the same
 * scroll path.
 */
#include "list/CODListBox.h"

#include <algorithm>
#include <cstring>

#include "core/Globals.h"
#include "core/WordLists.h"
#include "ui/UiThread.h"

namespace quilmora::list {

using core::g_bLeftAlignedList;
using core::g_bTablePickerOpen;
using core::g_bThumbTracking;
using core::g_bWorkerBusy;
using core::INPUT_HEBREW;
using core::InputMode;
using core::kItemTableSize;
using core::ProgramData;
using core::SearchWordsFor;
using db::RuSearchDb;
using db::SearchEntry;
using db::VerbRecord;

using namespace quilmora::ui;

namespace {

constexpr int kSmallRowHeight = 18;
constexpr int kBigRowHeight = 26;
// One code byte follows the mark and picks the colour; neither byte is drawn.
constexpr char kColourMark = '\x01';
constexpr Color kFocusFrame = Rgb(255, 174, 0);

// The colour a mark's code byte selects; nothing for codes that leave the colour as it is.
std::optional<Color> MarkColour(unsigned char code, bool selected) {
    switch (code) {
        case 2:
            return Rgb(0, 0, 0);
        case 3:
            return Rgb(0, 255, 0);
        case 4:
            return Rgb(255, 0, 0);
        case 5:
            return selected ? Rgb(255, 255, 0) : Rgb(0, 0, 255);
        default:
            return std::nullopt;
    }
}

}  // namespace

CODListBox::CODListBox(ProgramData* data) : m_itemTable(MakeItemTable()), m_pData(data) {}

CODListBox::~CODListBox() = default;

int CODListBox::RowHeight() const {
    return m_pData == nullptr || m_pData->m_pageStyle.small ? kSmallRowHeight : kBigRowHeight;
}

int CODListBox::MeasureItem(int) {
    return RowHeight();
}

void CODListBox::SetEntry(uint32_t index, uint32_t value) {
    // Writing entry 0 starts a new result. Zeroing only the used part is enough, since everything
    // from m_nUsedEntries on is already 0.
    if (index == 0) {
        std::memset(m_itemTable.get(), 0, sizeof(uint32_t) * m_nUsedEntries);
        m_nUsedEntries = 0;
    }
    if (index < kItemTableSize) {
        m_itemTable[index] = value;
        m_nUsedEntries = std::max(m_nUsedEntries, index + 1);
    }
}

void CODListBox::SetEntries(uint32_t first, const uint32_t* values, uint32_t n) {
    // Checked before the clear, so an empty batch leaves the old entries in place even when first
    // is 0.
    if (n == 0) {
        return;
    }
    if (first == 0) {
        std::memset(m_itemTable.get(), 0, sizeof(uint32_t) * m_nUsedEntries);
        m_nUsedEntries = 0;
    }
    if (first < kItemTableSize) {
        // Cuts the batch at the table's end; first is below the size here, so the difference
        // cannot wrap. In a table of 210000 entries, five values from 209998 on keep two.
        n = std::min(n, kItemTableSize - first);
        std::memcpy(m_itemTable.get() + first, values, sizeof(uint32_t) * n);
        m_nUsedEntries = std::max(m_nUsedEntries, first + n);
    }
}

void CODListBox::RemoveAllRows() {
    ResetContent();
}

void CODListBox::SetEntryCount(uint32_t count) {
    CallOnUi([this, count] {
        ResetContent();
        m_nEntryCount = count;
        int rows = GetClientRect().Height() / RowHeight();
        if (count < static_cast<uint32_t>(std::max(rows, 0))) {
            rows = static_cast<int>(count);
        }
        for (int r = 0; r < rows; ++r) {
            AddString("");
        }
        SetScrollInfo(
            ScrollInfo{
                .min = 0, .max = static_cast<int>(count) - 1, .page = std::max(rows, 0), .pos = 0},
            true);
        // The rows were added without item data. A line up from position 0 is clamped back to 0,
        // so Scroll fills them from the first entries.
        Send(Message::VScroll(SB_LINEUP));
    });
}

void CODListBox::FitRowsToHeight() {
    if (g_bWorkerBusy.load() || m_nEntryCount == 0) {
        return;
    }
    const int count = static_cast<int>(std::min<uint32_t>(m_nEntryCount, kItemTableSize));
    const int rows = std::clamp(GetClientRect().Height() / RowHeight(), 0, count);
    if (rows == ListBox::GetCount()) {
        return;
    }
    ScrollInfo info = GetScrollInfo();
    const int row = ListBox::GetCurSel();
    // The rows are about to be deleted, so the selection is kept as an entry index, which does not
    // depend on the top.
    const int selected = row >= 0 ? info.pos + row : -1;
    int top = info.pos;
    // With top 10 and 15 rows the last row shows entry 24. A selected entry 28 lies below it, so
    // the top becomes 28 - 15 + 1 = 14.
    if (selected >= 0 && rows > 0 && selected >= top + rows) {
        top = selected - rows + 1;
    }
    // A taller list near the end must start earlier to stay full: 100 entries with top 90 and 20
    // rows start at 80.
    top = std::clamp(top, 0, std::max(0, count - rows));
    ResetContent();
    for (int r = 0; r < rows; ++r) {
        AddString("");
        SetItemData(r, m_itemTable[static_cast<uint32_t>(top + r)]);
    }
    info.page = rows;
    info.pos = top;
    SetScrollInfo(info, true);
    if (selected >= top && selected < top + rows) {
        ListBox::SetCurSel(selected - top);
    }
    Invalidate(true);
}

void CODListBox::Scroll(int code, PageFollow follow) {
    ScrollInfo info = GetScrollInfo();
    const int page = info.page;
    int top = info.pos;
    switch (code) {
        case SB_LINEUP:
            top = info.pos - 1;
            break;
        case SB_LINEDOWN:
            top = info.pos + 1;
            break;
        case SB_PAGEUP:
            top = info.pos - page;
            break;
        case SB_PAGEDOWN:
            top = info.pos + page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            top = info.trackPos;
            // A thumb move only scrolls: the flag makes the end of this call skip the page event,
            // and clearing it there lets the next other scroll code show the page.
            if (follow == PageFollow::Show) {
                g_bThumbTracking.store(true);
            }
            break;
        case SB_TOP:
            top = 0;
            break;
        case SB_BOTTOM:
            top = info.max - page + 1;
            break;
        default:
            break;
    }
    top = std::max(top, 0);
    // The last top fills the page to the end: 100 entries and a page of 20 give 99 - 20 + 1 = 80,
    // showing entries 80 to 99.
    top = std::min(top, info.max - page + 1);
    top = std::max(top, 0);  // a scroll state set by someone else may have no valid top

    // While a worker rebuilds the table the list has no rows, so nothing here reads it.
    const int rows = std::min(page, ListBox::GetCount());
    for (int r = 0; r < rows; ++r) {
        const auto entry = static_cast<uint32_t>(top + r);
        // SetEntryCount does not cap the count at the table's size, so a top near the end can lie
        // past the table; such rows get 0.
        SetItemData(r, entry < kItemTableSize ? m_itemTable[entry] : 0);
    }
    Invalidate(true);
    UpdateWindow();
    info.pos = top;
    SetScrollInfo(info, true);

    if (follow == PageFollow::Show) {
        if (!g_bThumbTracking.load()) {
            if (onShowSelectedEntry) {
                onShowSelectedEntry();
            }
        }
        g_bThumbTracking.store(false);
    }
}

void CODListBox::HandleKey(int key, Message& message, std::intptr_t& result, bool& native) {
    const int page = GetScrollInfo().page;
    native = false;
    switch (key) {
        case Key::PageUp:
            Send(Message::VScroll(SB_PAGEUP));
            break;
        case Key::PageDown:
            Send(Message::VScroll(SB_PAGEDOWN));
            break;
        case Key::Home:
        case Key::End: {
            Send(Message::VScroll(key == Key::Home ? SB_TOP : SB_BOTTOM));
            // Selecting from code sends no selection notification, so the event is raised by hand
            // once the selection has moved; during the scroll above the old row was still
            // selected.
            ListBox::SetCurSel(key == Key::Home ? 0 : page - 1);
            if (onShowSelectedEntry) {
                onShowSelectedEntry();
            }
            break;
        }
        case Key::Up:
            // On the first row the window moves instead of the selection: with top 40, row 0 comes
            // to show entry 39 and stays selected. On other rows the list box moves the selection
            // itself.
            if (ListBox::GetCurSel() == 0) {
                Send(Message::VScroll(SB_LINEUP));
            } else {
                native = true;
            }
            break;
        case Key::Down:
            if (ListBox::GetCurSel() == page - 1) {
                Send(Message::VScroll(SB_LINEDOWN));
            } else {
                native = true;
            }
            break;
        default:
            break;  // the list has no type-ahead search and no sideways movement
    }
    if (native) {
        result = ListBox::DefWindowProc(message);
    }
}

std::intptr_t CODListBox::DefWindowProc(Message& message) {
    switch (message.id) {
        case MsgId::VScroll:
            Scroll(message.scrollCode, PageFollow::Show);
            return ListBox::DefWindowProc(message);
        case MsgId::KeyDown: {
            std::intptr_t result = 0;
            bool native = false;
            HandleKey(message.key, message, result, native);
            return result;
        }
        case MsgId::MouseWheel:
            // One row per message, however far the wheel turned.
            Send(Message::KeyDown(message.wheelDelta < 0 ? Key::Down : Key::Up));
            return 0;
        case MsgId::LButtonDown:
            if (m_pData != nullptr) {
                m_pData->m_savedRowLink.clear();
            }
            return ListBox::DefWindowProc(message);
        case MsgId::InputLangChangeRequest:
            if (onLayoutSwitch) {
                onLayoutSwitch();
            }
            return ListBox::DefWindowProc(message);
        default:
            return ListBox::DefWindowProc(message);
    }
}

// In Hebrew mode the text points into the database's pool, in the other modes into scratch, so the
// caller has to keep scratch alive and unchanged while it uses the text.
bool CODListBox::EntryText(uint32_t entry, std::string_view& text, SearchEntry& scratch) const {
    const ProgramData* data = m_pData;
    if (data == nullptr) {
        return false;
    }
    if (InputMode.load() == INPUT_HEBREW) {
        VerbRecord record;
        if (!data->m_pHebrewDb || !data->m_pHebrewDb->ReadVerbRecord(entry, record)) {
            return false;
        }
        text = record.secondText;
        return true;
    }
    const RuSearchDb* words = SearchWordsFor(*data, InputMode.load());
    if (words == nullptr || !words->CopySearchEntry(entry, scratch)) {
        return false;
    }
    text = scratch.Text();
    return true;
}

void CODListBox::DrawItem(const DrawItemInfo& info) {
    if (info.index == -1 || info.dc == nullptr) {
        return;
    }
    std::string own;
    SearchEntry scratch;
    std::string_view text;
    // Picker rows carry their own strings; result rows were added with empty ones and are known
    // only by their item data.
    if (g_bTablePickerOpen.load()) {
        own = GetText(info.index);
        text = own;
    } else if (!EntryText(static_cast<uint32_t>(info.itemData), text, scratch)) {
        text = {};  // an undecodable record is an empty row
    }
    DrawRowText(info, text);
}

void CODListBox::DrawRowText(const DrawItemInfo& info, std::string_view text, bool utf8) {
    DeviceContext& dc = *info.dc;
    const Color oldText = dc.GetTextColor();
    const Color oldBack = dc.GetBkColor();
    if (info.selected) {
        dc.SetTextColor(GetSysColor(SysColor::HighlightText));
        dc.SetBkColor(GetSysColor(SysColor::Highlight));
        dc.FillRect(info.rect, GetSysColor(SysColor::Highlight));
    } else {
        dc.FillRect(info.rect, dc.GetBkColor());
    }

    const bool hebrew = InputMode.load() == INPUT_HEBREW;
    const unsigned align = g_bLeftAlignedList.load() ? DrawFormat::Left : DrawFormat::Right;
    const unsigned format = hebrew || g_bTablePickerOpen.load()
                                ? align | DrawFormat::RtlReading | DrawFormat::SingleLine
                                : DrawFormat::SingleLine | DrawFormat::Left;
    Rect rect = info.rect;
    // With three letters, the mark, code 3 and a rest, the mark is at 3: the letters keep the
    // row's colour, the code at index 4 turns the text green, and the rest starts at 5.
    const size_t mark = utf8 ? std::string_view::npos : text.find(kColourMark);
    if (utf8) {
        dc.DrawTextUtf8(text, rect, format);
    } else if (mark == std::string_view::npos) {
        dc.DrawText(text, rect, format);
    } else {
        const std::string_view prefix = text.substr(0, mark);
        Rect measured = rect;
        const unsigned measure =
            (hebrew ? align | DrawFormat::RtlReading : 0) | DrawFormat::SingleLine;
        dc.DrawText(prefix, measured, measure | DrawFormat::CalcRect);
        // The right edge equals the prefix's width only for a row rectangle that starts at x 0.
        const int w = measured.right;
        dc.DrawText(prefix, rect, format);
        // In a right-aligned row the rest now ends where the prefix starts: a right edge of 200
        // and a prefix 60 wide leave 140.
        rect.right -= w;
        if (mark + 1 < text.size()) {
            if (auto colour =
                    MarkColour(static_cast<unsigned char>(text[mark + 1]), info.selected)) {
                dc.SetTextColor(*colour);
            }
        }
        // substr throws when its start lies past the end, which a text ending with the mark itself
        // would cause; one ending with the code byte gives an empty rest.
        const std::string_view rest = mark + 2 <= text.size() ? text.substr(mark + 2) : "";
        dc.DrawText(rest, rect, format);
    }
    if (info.focused) {
        dc.FrameRect(rect, kFocusFrame);
    }
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}

}  // namespace quilmora::list
