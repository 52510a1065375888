// The table picker: a small modal dialog listing every conjugation table by its model and
// number, with the current table preselected; Ok starts the search for the verbs of the
// chosen table.
//
// While it is open the main list is locked against drawing and both lists draw their rows
// from their own strings, left-aligned (g_bTablePickerOpen, g_bLeftAlignedList); every way
// out clears the flags and releases the lock before the dialog ends.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "controls/TableModels.h"
#include "core/ProgramData.h"
#include "list/CODListBox.h"
#include "ui/Dialog.h"
#include "ui/Font.h"

// The picker's list: the result list's drawing, but the plain list box's keys, wheel and
// scroll bar, since its rows are all the items (End reaches the last row).
class CPickerList : public CODListBox {
  public:
    using CODListBox::CODListBox;
    std::intptr_t DefWindowProc(quilmora::ui::Message& message) override;
    // A row as CTabList::DisplayText shows it.
    void DrawItem(const quilmora::ui::DrawItemInfo& info) override;
};

class CTabList : public quilmora::ui::Dialog {
  public:
    // `mainList`: the main dialog's result list, locked while the picker is open.
    CTabList(ProgramData& data, const quilmora::ui::Font& hebrewSmall,
             quilmora::ui::Window& mainList, quilmora::ui::Window* parent,
             std::span<const std::string_view> models = TableModels());

    bool OnInitDialog() override;
    void DoDataExchange(quilmora::ui::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    // A double click on a row chooses it, as Ok does.
    bool OnNotify(int controlId, quilmora::ui::Notify code) override;

    // Row text: the model, three spaces, the table number in decimal.
    static std::string RowText(std::string_view model, uint32_t tableNumber);
    // The model of table position k: empty past the table's end, reversed when it holds "=00".
    static std::string ModelFor(std::span<const std::string_view> models, size_t k);
    // The number read (leading spaces skipped) from the first "   " on, else from the start.
    static uint32_t TableNumberOf(const std::string& rowText);
    // What a row shows (UTF-8): the model with a lozenge for each root letter (its 0s), then
    // the gap and the number. The row text itself, which Ok reads, stays as it is.
    static std::string DisplayText(const std::string& rowText);

    CPickerList m_list;
    // Starts the search worker for a query kind; the dialog wires it (Ok starts the verbs of
    // the chosen table).
    std::function<void(uint32_t kind)> onStartQuery;

  private:
    void FillRows();
    void LeaveFlags();

    ProgramData& m_data;
    quilmora::ui::Font m_font;
    quilmora::ui::Window& m_mainList;
    std::span<const std::string_view> m_models;
};
