/*
 * Holds rows of 8-bit text with a data value and a pixel height each, and scrolls, selects and
 * paints them. The selection (-1 for none), the caret and the top row are indexes into the rows,
 * so code that removes rows has to adjust them before anything paints. Public calls go through
 * CallOnUi; changes of rows or position then update the list's own scroll bar and invalidate the
 * window. Keys and clicks meet in SelectByUser, which may notify the parent, while SetCurSel
 * changes the selection without telling it. Painting walks down from the top row and calls
 * DrawItem for each row that starts inside the client area.
 */
#include "ui/ListBox.h"

#include <algorithm>

#include "ui/Styles.h"
#include "ui/UiThread.h"

namespace quilmora::ui {

namespace {

// Letter case folded for ASCII and, in a Russian font, for code page 1251 Cyrillic.
unsigned char Fold(unsigned char c, bool cyrillic) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<unsigned char>(c + 32);
    }
    // Without a Russian font the bytes from 0x80 up may be letters of another alphabet, so they
    // are compared as they are.
    if (cyrillic) {
        if (c >= 0xC0 && c <= 0xDF) {
            return static_cast<unsigned char>(c + 32);
        }
        // This capital lies outside the block above and its small letter is 16 away, not 32.
        if (c == 0xA8) {
            return 0xB8;
        }
    }
    return c;
}

// Compares byte for byte, which fits 8-bit text. An empty prefix matches every row.
bool StartsWithNoCase(std::string_view text, std::string_view prefix, bool cyrillic) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Fold(static_cast<unsigned char>(text[i]), cyrillic) !=
            Fold(static_cast<unsigned char>(prefix[i]), cyrillic)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int ListBox::AddString(std::string_view text) {
    return CallOnUi([&] { return InsertOnUi(-1, text); });
}

int ListBox::InsertString(int index, std::string_view text) {
    return CallOnUi([&] { return InsertOnUi(index, text); });
}

// Takes 0 .. count, or -1 to append, and returns the index the row received.
int ListBox::InsertOnUi(int index, std::string_view text) {
    const int count = static_cast<int>(m_rows.size());
    if (index < -1 || index > count) {
        return kError;
    }
    if (index == -1) {
        index = count;
    }
    m_rows.insert(m_rows.begin() + index, Row{std::string(text), 0, 1});
    // Keeps the selection on the same row: inserting at 2 while row 2 is selected makes it 3. An
    // empty selection of -1 is never moved, since `index` is at least 0 here.
    if (m_selected >= index) {
        ++m_selected;
    }
    // The row is already in the list, so an override of MeasureItem can look it up by index. Lists
    // without variable heights name the base method explicitly, which bypasses an override and
    // gives the font height.
    const int height = (GetStyle() & Style::OwnerDrawVariable) != 0 ? MeasureItem(index)
                                                                    : ListBox::MeasureItem(index);
    // A row of height 0 could never be hit by RowAtPoint, so each gets at least one pixel.
    m_rows[static_cast<size_t>(index)].height = std::max(1, height);
    SyncOwnScrollBar();
    Changed(Change::Content);
    Invalidate();
    return index;
}

// Returns the number of rows left. Deleting the selected row clears the selection without choosing
// a neighbour; deleting one above it shifts it, so selection 3 becomes 2 when row 1 goes.
int ListBox::DeleteString(int index) {
    return CallOnUi([&] {
        const int count = static_cast<int>(m_rows.size());
        if (index < 0 || index >= count) {
            return kError;
        }
        m_rows.erase(m_rows.begin() + index);
        if (m_selected == index) {
            m_selected = -1;
        } else if (m_selected > index) {
            --m_selected;
        }
        const int left = count - 1;
        // The inner max matters when the last row goes: std::clamp needs its upper bound not below
        // its lower, and left - 1 would be -1.
        m_caret = std::clamp(m_caret, 0, std::max(0, left - 1));
        m_top = std::clamp(m_top, 0, std::max(0, left - 1));
        SyncOwnScrollBar();
        Changed(Change::Content);
        Invalidate();
        return left;
    });
}

void ListBox::ResetContent() {
    CallOnUi([&] {
        m_rows.clear();
        m_selected = -1;
        m_caret = 0;
        m_top = 0;
        SyncOwnScrollBar();
        Changed(Change::Content);
        Invalidate();
    });
}

int ListBox::GetCount() const {
    return CallOnUi([&] { return static_cast<int>(m_rows.size()); });
}

std::string ListBox::GetText(int index) const {
    return CallOnUi([&] {
        if (index < 0 || index >= static_cast<int>(m_rows.size())) {
            return std::string();
        }
        return m_rows[static_cast<size_t>(index)].text;
    });
}

int ListBox::GetTextLen(int index) const {
    return CallOnUi([&] {
        if (index < 0 || index >= static_cast<int>(m_rows.size())) {
            return kError;
        }
        // The length is in bytes, which is one per character in 8-bit text.
        return static_cast<int>(m_rows[static_cast<size_t>(index)].text.size());
    });
}

std::uintptr_t ListBox::GetItemData(int index) const {
    return CallOnUi([&]() -> std::uintptr_t {
        if (index < 0 || index >= static_cast<int>(m_rows.size())) {
            // A row whose stored data has all bits set looks the same as this error result.
            return static_cast<std::uintptr_t>(-1);
        }
        return m_rows[static_cast<size_t>(index)].data;
    });
}

bool ListBox::SetItemData(int index, std::uintptr_t data) {
    return CallOnUi([&] {
        if (index < 0 || index >= static_cast<int>(m_rows.size())) {
            return false;
        }
        m_rows[static_cast<size_t>(index)].data = data;
        return true;
    });
}

int ListBox::GetItemHeight(int index) const {
    return CallOnUi([&] {
        if (index < 0 || index >= static_cast<int>(m_rows.size())) {
            return kError;
        }
        return m_rows[static_cast<size_t>(index)].height;
    });
}

// Rows above the top row or starting below the client area give an empty rectangle. A row cut off
// by the lower edge keeps its full height. With rows of 13 pixels and top row 2, row 4 spans 26 ..
// 39.
Rect ListBox::GetItemRect(int index) const {
    return CallOnUi([&] {
        const Rect client = GetClientRect();
        if (index < m_top || index >= static_cast<int>(m_rows.size())) {
            return Rect{};
        }
        int y = 0;
        for (int i = m_top; i < index; ++i) {
            y += m_rows[static_cast<size_t>(i)].height;
        }
        if (y >= client.Height()) {
            return Rect{};
        }
        return Rect{0, y, client.Width(), y + m_rows[static_cast<size_t>(index)].height};
    });
}

int ListBox::GetCurSel() const {
    return CallOnUi([&] { return m_selected; });
}

int ListBox::SetCurSel(int index) {
    return CallOnUi([&] {
        if (index < 0 || index >= static_cast<int>(m_rows.size())) {
            // Any index out of range clears the selection, so -1 is the way to deselect, and it
            // still returns kError. The caret stays where it was.
            if (m_selected != -1) {
                m_selected = -1;
                Invalidate();
            }
            return kError;
        }
        m_selected = index;
        m_caret = index;
        EnsureVisible(index);
        Changed(Change::Content);
        Invalidate();
        return index;
    });
}

// Searches from the row after `startAfter` and wraps round, testing that row itself last. With 5
// rows and startAfter 3 the order is 4, 0, 1, 2, 3. An index out of range counts as -1, which
// starts at row 0.
int ListBox::FindString(int startAfter, std::string_view prefix) const {
    return CallOnUi([&] {
        const int count = static_cast<int>(m_rows.size());
        if (count == 0) {
            return kError;
        }
        const bool cyrillic = GetFont().charset == kRussianCharset;
        int start = (startAfter < -1 || startAfter >= count) ? -1 : startAfter;
        for (int n = 1; n <= count; ++n) {
            const int i = (start + n) % count;
            if (StartsWithNoCase(m_rows[static_cast<size_t>(i)].text, prefix, cyrillic)) {
                return i;
            }
        }
        return kError;
    });
}

int ListBox::SelectString(int startAfter, std::string_view prefix) {
    return CallOnUi([&] {
        const int found = FindString(startAfter, prefix);
        if (found != kError) {
            // Goes through SetCurSel, so the found row is scrolled into view; when nothing
            // matches, the old selection stays.
            SetCurSel(found);
        }
        return found;
    });
}

int ListBox::GetCaretIndex() const {
    return CallOnUi([&] { return m_caret; });
}

// Moves only the caret; neither selection nor scroll position follows, and an index out of range
// is ignored.
void ListBox::SetCaretIndex(int index) {
    CallOnUi([&] {
        if (index >= 0 && index < static_cast<int>(m_rows.size())) {
            m_caret = index;
            Invalidate();
        }
    });
}

int ListBox::GetTopIndex() const {
    return CallOnUi([&] { return m_top; });
}

void ListBox::SetTopIndex(int index) {
    CallOnUi([&] {
        const int count = static_cast<int>(m_rows.size());
        // Even the last row may become the top one here, while ScrollNative stops at the last full
        // page.
        m_top = std::clamp(index, 0, std::max(0, count - 1));
        SyncOwnScrollBar();
        Invalidate();
    });
}

// Counts a row cut off by the lower edge too: with a height of 40 and rows of 13 pixels, rows
// start at 0, 13, 26 and 39, so the result is 4.
int ListBox::VisibleRowCount() const {
    return CallOnUi([&] {
        const int height = GetClientRect().Height();
        int y = 0;
        int rows = 0;
        for (size_t i = static_cast<size_t>(m_top); i < m_rows.size() && y < height; ++i) {
            y += m_rows[i].height;
            ++rows;
        }
        return rows;
    });
}

// Uses the same walk from the top row as painting, so a hit matches what is on screen. The empty
// area below the last row gives -1.
int ListBox::RowAtPoint(Point p) const {
    return CallOnUi([&] {
        const Rect client = GetClientRect();
        if (!client.Contains(p)) {
            return -1;
        }
        int y = 0;
        for (size_t i = static_cast<size_t>(m_top); i < m_rows.size(); ++i) {
            if (p.y >= y && p.y < y + m_rows[i].height) {
                return static_cast<int>(i);
            }
            y += m_rows[i].height;
        }
        return -1;
    });
}

// Scrolls no further than needed. With rows of 13 pixels, a height of 40 and top row 0, showing
// row 4 needs 65 pixels, then 52, then 39, so the top row becomes 2. The index must be valid,
// because rows are read without a check.
void ListBox::EnsureVisible(int index) {
    if (index < m_top) {
        m_top = index;
    } else {
        const int height = GetClientRect().Height();
        auto bottomOf = [&] {
            int y = 0;
            for (int i = m_top; i <= index; ++i) {
                y += m_rows[static_cast<size_t>(i)].height;
            }
            return y;
        };
        // Stopping at `index` itself shows a row taller than the client area from its upper edge.
        while (m_top < index && bottomOf() > height) {
            ++m_top;
        }
    }
    SyncOwnScrollBar();
}

// Has to run after each change of the rows or the top row, as the bar is given a snapshot of both.
void ListBox::SyncOwnScrollBar() {
    if ((GetStyle() & Style::VScroll) == 0) {
        return;  // a list without its own bar leaves the bar to the program
    }
    const int count = static_cast<int>(m_rows.size());
    // The page is at least 1 even when no row is visible.
    const int page = std::max(1, VisibleRowCount());
    SetScrollInfo(ScrollInfo{0, count - 1, page, m_top, m_top}, true);
}

void ListBox::ScrollNative(int code, int pos) {
    const int count = static_cast<int>(m_rows.size());
    const int page = std::max(1, VisibleRowCount());
    // The last top row that still fills a page: 20 rows with a page of 4 give 16, so a page down
    // from 14 stops at 16, not 18.
    const int highest = std::max(0, count - page);
    int top = m_top;
    switch (code) {
        case SB_LINEUP:
            top -= 1;
            break;
        case SB_LINEDOWN:
            top += 1;
            break;
        case SB_PAGEUP:
            top -= page;
            break;
        case SB_PAGEDOWN:
            top += page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            top = pos;
            break;
        case SB_TOP:
            top = 0;
            break;
        case SB_BOTTOM:
            top = highest;
            break;
        default:
            // Codes that move nothing leave before the clamp, which could otherwise shift a top
            // row that SetTopIndex had placed beyond `highest`.
            return;
    }
    top = std::clamp(top, 0, highest);
    if (top != m_top) {
        m_top = top;
        SyncOwnScrollBar();
        Invalidate();
    }
}

// Selection, caret and scroll position are settled before the parent is told, so its handler can
// query the list or change it. The parent hears only with Style::Notify set, and for an unchanged
// row only if `notifyUnchanged` asks for it.
void ListBox::SelectByUser(int index, bool notifyUnchanged) {
    const int count = static_cast<int>(m_rows.size());
    if (count == 0) {
        return;
    }
    index = std::clamp(index, 0, count - 1);
    const bool changed = index != m_selected;
    m_selected = index;
    m_caret = index;
    EnsureVisible(index);
    Changed(Change::Content);
    Invalidate();
    if ((GetStyle() & Style::Notify) != 0 && (changed || notifyUnchanged)) {
        NotifyParent(Notify::SelChange);
    }
}

std::intptr_t ListBox::DefWindowProc(Message& message) {
    const int count = static_cast<int>(m_rows.size());
    switch (message.id) {
        case MsgId::KeyDown: {
            if (count == 0) {
                return 0;
            }
            // A page step is one row less than is visible, so a row of context remains: 4 visible
            // rows move the selection by 3.
            const int page = std::max(1, VisibleRowCount() - 1);
            const int from = m_selected >= 0 ? m_selected : -1;
            switch (message.key) {
                case Key::Up:
                    // With nothing selected, the first arrow key selects the caret row instead of
                    // moving away from it. At the first or last row the key does nothing, so no
                    // notification goes out.
                    if (from < 0) {
                        SelectByUser(m_caret);
                    } else if (from > 0) {
                        SelectByUser(from - 1);
                    }
                    return 0;
                case Key::Down:
                    if (from < 0) {
                        SelectByUser(m_caret);
                    } else if (from < count - 1) {
                        SelectByUser(from + 1);
                    }
                    return 0;
                case Key::Home:
                    SelectByUser(0);
                    return 0;
                case Key::End:
                    SelectByUser(count - 1);
                    return 0;
                case Key::PageUp:
                    // With no selection `from` is -1, and the max brings the result to row 0.
                    SelectByUser(std::max(0, from - page));
                    return 0;
                case Key::PageDown:
                    // No selection counts as row 0 here, so the step is not one row short.
                    SelectByUser(std::min(count - 1, std::max(from, 0) + page));
                    return 0;
                default:
                    return 0;
            }
        }
        case MsgId::LButtonDown: {
            // The list takes the focus even when the click misses every row.
            SetFocus();
            const int row = RowAtPoint(message.point);
            if (row >= 0) {
                // Passing true lets a click on the row already selected notify the parent again,
                // unlike the keys.
                SelectByUser(row, true);
            }
            return 0;
        }
        case MsgId::LButtonDblClk:
            // Only notifies; the selection is not touched here.
            if (RowAtPoint(message.point) >= 0 && (GetStyle() & Style::Notify) != 0) {
                NotifyParent(Notify::DblClick);
            }
            return 0;
        case MsgId::VScroll:
            // Without its own bar the list ignores scroll messages and the wheel, leaving
            // scrolling to the program.
            if ((GetStyle() & Style::VScroll) != 0) {
                ScrollNative(message.scrollCode, message.scrollPos);
            }
            return 0;
        case MsgId::MouseWheel:
            if ((GetStyle() & Style::VScroll) != 0 && message.wheelDelta != 0) {
                // Movements below 120 still count as one notch in their direction: 40 gives 1 and
                // -40 gives -1.
                const int notches = message.wheelDelta / 120 != 0
                                        ? message.wheelDelta / 120
                                        : (message.wheelDelta > 0 ? 1 : -1);
                // Three rows a notch, with positive deltas going up: 240 moves the top row up by
                // 6. ScrollNative clamps the result.
                ScrollNative(SB_THUMBPOSITION, m_top - 3 * notches);
            }
            return 0;
        case MsgId::Paint:
            if (message.dc != nullptr) {
                PaintRows(*message.dc);
            }
            return 0;
        case MsgId::SetFocus:
            Invalidate();
            NotifyParent(Notify::SetFocus);
            return 0;
        case MsgId::KillFocus:
            Invalidate();
            NotifyParent(Notify::KillFocus);
            return 0;
        default:
            return Window::DefWindowProc(message);
    }
}

void ListBox::PaintRows(DeviceContext& dc) {
    dc.SelectFont(GetFont());
    const Rect client = GetClientRect();
    // Clears the whole client area first, since rows may not reach the lower edge.
    dc.FillRect(client, dc.GetBkColor());
    const bool focused = HasFocus();
    if (m_rows.empty()) {
        if (focused) {
            // A focused empty list still passes an item with index -1, so an override of DrawItem
            // can show the focus; the base version ignores it. The height comes from the base
            // MeasureItem, because an override would be asked about a row that does not exist.
            DrawItemInfo info{
                -1, Rect{0, 0, client.Width(), ListBox::MeasureItem(0)}, false, true, 0, &dc};
            dc.BeginItem(info);
            DrawItem(info);
            dc.EndItem();
        }
        return;
    }
    int y = 0;
    for (size_t i = static_cast<size_t>(m_top); i < m_rows.size() && y < client.Height(); ++i) {
        const int index = static_cast<int>(i);
        DrawItemInfo info{index,
                          Rect{0, y, client.Width(), y + m_rows[i].height},
                          index == m_selected,
                          focused && index == m_caret,
                          m_rows[i].data,
                          &dc};
        dc.BeginItem(info);
        DrawItem(info);
        dc.EndItem();
        y += m_rows[i].height;
    }
}

// The index is ignored, so rows measured here share one height. A font height of 0 falls back to
// 13, which keeps rows visible.
int ListBox::MeasureItem(int) {
    const int h = GetFont().PixelHeight();
    return h > 0 ? h : 13;
}

void ListBox::DrawItem(const DrawItemInfo& info) {
    if (info.index < 0 || info.dc == nullptr) {
        return;
    }
    DeviceContext& dc = *info.dc;
    // The device context is shared by all rows, so its colours are saved here and put back at the
    // end; otherwise rows below the selected one would be drawn highlighted too.
    const Color text = dc.GetTextColor();
    const Color back = dc.GetBkColor();
    if (info.selected) {
        dc.SetTextColor(GetSysColor(SysColor::HighlightText));
        dc.SetBkColor(GetSysColor(SysColor::Highlight));
    }
    // Reads the background colour after the change above, so a selected row is filled with the
    // highlight.
    dc.FillRect(info.rect, dc.GetBkColor());
    Rect r = info.rect;
    dc.DrawText(m_rows[static_cast<size_t>(info.index)].text, r, DrawFormat::SingleLine);
    if (info.focused) {
        // Drawn after the fill and the text, which would otherwise cover it.
        dc.FrameRect(info.rect, GetSysColor(SysColor::WindowText));
    }
    dc.SetTextColor(text);
    dc.SetBkColor(back);
}

}  // namespace quilmora::ui
