// The list box with its native behaviour: rows of a string and an item value, one current
// selection, a focus row, owner-drawn rows of variable height, Up/Down and click selection
// with the selection-change notification to the parent.
//
// All operations may be called from a worker thread; they run on the UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/DeviceContext.h"
#include "ui/Window.h"

namespace quilmora::ui {

class ListBox : public Window {
  public:
    static constexpr int kError = -1;

    ControlKind Kind() const override { return ControlKind::ListBox; }

    // Row texts are bytes (drawn in the code page of the list's font).
    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text);  // -1 appends
    int DeleteString(int index);                         // returns the rows left, or -1
    void ResetContent();
    int GetCount() const;

    std::string GetText(int index) const;
    std::uintptr_t GetItemData(int index) const;
    bool SetItemData(int index, std::uintptr_t data);
    int GetItemHeight(int index) const;
    Rect GetItemRect(int index) const;  // client coordinates; empty when not shown

    int GetCurSel() const;
    // Selects `index` (-1: none) without notifying the parent; returns -1 on a bad index.
    int SetCurSel(int index);
    // Selects the first row, searching from the row after `startAfter` to the end and then
    // from the first row, whose text begins with `prefix` (letter case ignored); -1 starts
    // at the first row. Returns the row or -1 (selection unchanged). No notification.
    int SelectString(int startAfter, std::string_view prefix);
    int FindString(int startAfter, std::string_view prefix) const;

    int GetTopIndex() const;
    void SetTopIndex(int index);
    // Rows whose top edge lies inside the client area (partly shown rows count).
    int VisibleRowCount() const;
    // The row under a point of the client area, or -1.
    int RowAtPoint(Point p) const;

    // Native handling: Up, Down, Home, End, PageUp, PageDown move the selection (and the
    // parent is told); a left click selects the row under it (the parent is told) and takes
    // the focus; vertical scrolling and the wheel move the top row when the list has its own
    // scroll bar; Paint draws the visible rows through DrawItem.
    std::intptr_t DefWindowProc(Message& message) override;

    // Owner drawing. MeasureItem is asked once per added row; the base answers the height
    // of the list's font (at least 1 pixel) and DrawItem draws the row's text plainly.
    virtual int MeasureItem(int index);
    virtual void DrawItem(const DrawItemInfo& info);

  protected:
    // Moves the selection to `index` the way a person does: selects it, shows it, and
    // tells the parent (a key that leaves the selection where it was tells nobody; a click
    // always tells).
    void SelectByUser(int index, bool notifyUnchanged = false);
    void PaintRows(DeviceContext& dc);

  private:
    struct Row {
        std::string text;
        std::uintptr_t data = 0;
        int height = 1;
    };
    int InsertOnUi(int index, std::string_view text);
    void EnsureVisible(int index);
    void ScrollNative(int code, int pos);
    void SyncOwnScrollBar();

    std::vector<Row> m_rows;
    int m_selected = -1;
    int m_caret = 0;
    int m_top = 0;
};

}  // namespace quilmora::ui
