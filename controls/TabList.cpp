/*
 * Shows the conjugation tables as rows and turns the chosen row back into a table number for a
 * search. FillRows builds each row with ModelFor and RowText, DrawItem puts the text through
 * DisplayText for painting only, and OnOK recovers the number from the stored text with
 * TableNumberOf, so these helpers must agree on the row format. OnInitDialog raises two global
 * flags and locks the main list; OnOK and OnCancel undo this through LeaveFlags before they end
 * the dialog.
 */
#include "controls/TabList.h"

#include <algorithm>
#include <cstdlib>

#include "controls/TableModels.h"
#include "core/Globals.h"
#include "core/Ids.h"
#include "text/CodePage.h"
#include "ui/DeviceContext.h"
#include "ui/Encoding.h"

namespace quilmora::controls {

using core::g_bLeftAlignedList;
using core::g_bTablePickerOpen;
using core::g_bWorkerBusy;
using core::IDC_LIST;
using core::IDD_TABLE_LIST;
using core::ProgramData;
using core::QUERY_TABLE_VERBS;
using db::HebrewDb;
using list::CODListBox;

namespace {
// RowText writes this gap and the readers look for its first occurrence, so a model must not
// itself hold three spaces in a row.
constexpr std::string_view kGap = "   ";
constexpr std::string_view kRootLetter = "\u25CA";  // the lozenge the page shows as well
}  // namespace

std::intptr_t CPickerList::DefWindowProc(ui::Message& message) {
    switch (message.id) {
        case ui::MsgId::KeyDown:
        case ui::MsgId::MouseWheel:
        case ui::MsgId::VScroll:
            return ui::ListBox::DefWindowProc(message);
        default:
            return CODListBox::DefWindowProc(message);
    }
}

void CPickerList::DrawItem(const ui::DrawItemInfo& info) {
    if (info.index == -1 || info.dc == nullptr) {
        return;
    }
    DrawRowText(info, CTabList::DisplayText(GetText(info.index)), true);
}

CTabList::CTabList(ProgramData& data, const ui::Font& hebrewSmall, ui::Window& mainList,
                   ui::Window* parent, std::span<const std::string_view> models)
    : Dialog(IDD_TABLE_LIST, parent),
      m_list(&data),
      m_data(data),
      m_font(hebrewSmall),
      m_mainList(mainList),
      m_models(models) {}

void CTabList::DoDataExchange(ui::DataExchange& dx) {
    dx.Control(IDC_LIST, m_list);
}

std::string CTabList::RowText(std::string_view model, uint32_t tableNumber) {
    std::string row(model);
    row += kGap;
    row += std::to_string(tableNumber);
    return row;
}

std::string CTabList::ModelFor(std::span<const std::string_view> models, size_t k) {
    if (k >= models.size()) {
        return {};
    }
    std::string model(models[k]);
    if (model.find("=00") != std::string::npos) {
        std::reverse(model.begin(), model.end());
    }
    return model;
}

uint32_t CTabList::TableNumberOf(const std::string& rowText) {
    const size_t gap = rowText.find(kGap);
    // For "00   12" the part is "   12", which strtol reads as 12; a part without a leading number
    // gives 0.
    const std::string part = gap == std::string::npos ? rowText : rowText.substr(gap);
    return static_cast<uint32_t>(std::strtol(part.c_str(), nullptr, 10));
}

std::string CTabList::DisplayText(const std::string& rowText) {
    // A missing gap gives npos, which min turns into the full length, so the whole text then
    // counts as the model.
    const size_t gap = std::min(rowText.find(kGap), rowText.size());
    std::string shown;
    for (char c : ui::BytesToUtf8(rowText.substr(0, gap), text::kHebrewCodePage)) {
        // Only the model's zeros are replaced: "00   10" shows two lozenges but keeps the number
        // 10. The byte test works on UTF-8 because multi-byte sequences never contain an ASCII
        // byte.
        if (c == '0') {
            shown += kRootLetter;
        } else {
            shown += c;
        }
    }
    return shown + rowText.substr(gap);
}

bool CTabList::OnInitDialog() {
    Dialog::OnInitDialog();
    m_mainList.LockWindowUpdate();
    m_list.SetFont(m_font, true);
    g_bTablePickerOpen = true;
    g_bLeftAlignedList = true;
    // With no current binyan the list gets no rows, but the flags and the lock are already set, so
    // LeaveFlags still has something to undo.
    if (m_data.m_query.currentBinyan.load() == 0) {
        return true;
    }
    FillRows();
    m_list.SetFocus();
    return true;
}

void CTabList::FillRows() {
    const HebrewDb* db = m_data.m_pHebrewDb.get();
    if (db == nullptr) {
        return;
    }
    const uint32_t current = m_data.m_query.currentTable.load();
    std::string preselection;
    std::string previous;
    size_t k = 0;
    for (uint32_t i = 0; i < db->TableEntryCount(); ++i) {
        const uint32_t table = db->TableEntryTable(i);
        const std::string number = std::to_string(table);
        // Only neighbouring repeats merge, and k moves on only for a new table: entries 3, 3, 5
        // give two rows, with models 0 and 1.
        if (number == previous) {
            continue;
        }
        const std::string row = RowText(ModelFor(m_models, k), table);
        m_list.AddString(row);
        if (table == current) {
            preselection = row;
        }
        ++k;
        previous = number;
    }
    m_list.SelectString(0, preselection);
}

void CTabList::LeaveFlags() {
    g_bTablePickerOpen = false;
    g_bLeftAlignedList = false;
    ui::Window::UnlockWindowUpdate();
}

void CTabList::OnOK() {
    LeaveFlags();
    const int row = m_list.GetCurSel();
    // Without a selected row there is no table to search: close as Cancel does.
    if (row < 0) {
        EndDialog(ui::IDCANCEL);
        return;
    }
    // Stored before the query starts, because the search worker reads currentTable. If a worker is
    // busy, the choice is kept but no search starts.
    m_data.m_query.currentTable = TableNumberOf(m_list.GetText(row));
    if (!g_bWorkerBusy && onStartQuery) {
        onStartQuery(QUERY_TABLE_VERBS);
    }
    EndDialog(ui::IDOK);
}

bool CTabList::OnNotify(int controlId, ui::Notify code) {
    if (controlId == IDC_LIST && code == ui::Notify::DblClick) {
        OnOK();
        return true;
    }
    return Dialog::OnNotify(controlId, code);
}

void CTabList::OnCancel() {
    LeaveFlags();
    EndDialog(ui::IDCANCEL);
}

}  // namespace quilmora::controls
