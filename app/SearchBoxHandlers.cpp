// The main dialog's handlers of the search box: focus and change.
#include "app/TarnelDlg.h"
#include "core/Globals.h"
#include "ui/Services.h"

namespace quilmora::app {

using controls::CMyEdit;
using core::g_bThumbTracking;
using core::g_bWorkerBusy;
using core::INPUT_HEBREW;
using core::InputMode;

void CTarnelDlg::OnSetFocusSearch() {
    g_bThumbTracking = false;
    const bool hebrew = InputMode.load() == INPUT_HEBREW;
    ui::ActivateKeyboardLayout(CMyEdit::LayoutOf(InputMode.load()));
    m_search.SetFont(hebrew ? m_fontHebrewSmall : m_fontRussianSmall, true);
    m_search.SetHebrewStyles(hebrew);
}

// The key is the box's own text in the search code page; the user's clipboard is never
// used as a go-between, so whatever it holds stays as it was.
void CTarnelDlg::OnChangeSearch() {
    // The history puts the shown entry's word in the box; the list already shows it.
    if (m_bHistoryReplay) {
        return;
    }
    int start = 0;
    int end = 0;
    m_search.GetSel(start, end);
    const std::string text = m_search.GetText();
    if (text.empty()) {
        ShowSearchMatch();
        return;
    }
    // Typed while a list is being built: searched again once it is there.
    if (g_bWorkerBusy.load()) {
        m_bLocateWhenListed = true;
    }
    const std::string key = CMyEdit::SearchKey(text, InputMode.load());
    m_search.SetSel(start, end);
    m_search.ScrollCaret();
    m_list.LocateEntry(key);
    m_bTypedPage = true;
    ShowSelectedEntry();
    m_bTypedPage = false;
    if (!g_bWorkerBusy.load()) {
        ShowSearchMatch();
    }
}

void CTarnelDlg::ShowSearchMatch() {
    const std::string text = m_search.GetText();
    m_bSearchMatched =
        text.empty() ||
        m_list.RowBeginsWith(m_list.GetCurSel(), CMyEdit::SearchKey(text, InputMode.load()));
    m_search.SetErrorLook(!m_bSearchMatched);
}

void CTarnelDlg::OnListShown() {
    if (m_bLocateWhenListed) {
        m_bLocateWhenListed = false;
        OnChangeSearch();
    } else {
        ShowSearchMatch();
    }
}

}  // namespace quilmora::app
