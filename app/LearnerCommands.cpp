// The learner's aids: Show Transcription, Back and Forward through the pages shown, Print,
// Save Page As and the on-screen Hebrew keyboard.
//
// The history keeps pages as the page builders can make them again (an entry, its input
// mode, a chosen row link), recorded whenever the page display shows one. Showing a page of
// the history again records nothing; a page shown while the search box is being typed in
// takes the place of the one typed before it while the same word is typed, so a word typed
// letter by letter is one step.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/TarnelDlg.h"
#include "core/Globals.h"
#include "pages/PageCommands.h"
#include "pages/StandalonePage.h"
#include "pages/VerbPage.h"
#include "text/CodePage.h"
#include "ui/Encoding.h"
#include "ui/Services.h"

namespace quilmora::app {

using core::g_bTablePickerOpen;
using core::g_bWorkerBusy;
using core::g_programDir;
using core::ID_HEBREW_KEYBOARD;
using core::ID_HISTORY_BACK;
using core::ID_HISTORY_FORWARD;
using core::ID_PRINT_PAGE;
using core::ID_SAVE_PAGE;
using core::ID_SHOW_TRANSCRIPTION;
using core::INPUT_HEBREW;
using core::InputMode;
using core::ShownPage;
using core::TIMER_REPLAY_ROW_LINK;
using core::UI_HEBREW;
using core::UI_RUSSIAN;
using db::SearchEntry;
using db::VerbRecord;

namespace pages = quilmora::pages;

namespace {

constexpr unsigned kReplayRowLinkMs = 5;

// The whole file or nothing: a temporary beside it, flushed to the disk, then renamed over.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<size_t>(n);
    }
    const bool ok = written == bytes.size() && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    if (close(fd) != 0 || !ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

const char* SaveTitle(uint32_t language) {
    switch (language) {
        case UI_RUSSIAN:
            return "Сохранить страницу как";
        case UI_HEBREW:
            return "שמור דף בשם";
        default:
            return "Save Page As";
    }
}

const char* KeyboardTitle(uint32_t language) {
    switch (language) {
        case UI_RUSSIAN:
            return "Клавиатура иврита";
        case UI_HEBREW:
            return "מקלדת עברית";
        default:
            return "Hebrew Keyboard";
    }
}

}  // namespace

bool CTarnelDlg::OnLearnerCommand(int commandId) {
    switch (commandId) {
        case ID_SHOW_TRANSCRIPTION:
            OnShowTranscription();
            return true;
        case ID_HISTORY_BACK:
            GoThroughHistory(false);
            return true;
        case ID_HISTORY_FORWARD:
            GoThroughHistory(true);
            return true;
        case ID_PRINT_PAGE:
            m_browser.Print();
            return true;
        case ID_SAVE_PAGE:
            OnSavePage();
            return true;
        case ID_HEBREW_KEYBOARD:
            OnHebrewKeyboard();
            return true;
        default:
            return false;
    }
}

void CTarnelDlg::RegisterShortcuts() {
    AddShortcut(ui::Modifier::Alt, ui::Key::Left, ID_HISTORY_BACK);
    AddShortcut(ui::Modifier::Alt, ui::Key::Right, ID_HISTORY_FORWARD);
    AddShortcut(ui::Modifier::None, ui::Key::BrowserBack, ID_HISTORY_BACK);
    AddShortcut(ui::Modifier::None, ui::Key::BrowserForward, ID_HISTORY_FORWARD);
    AddShortcut(ui::Modifier::Ctrl, 'P', ID_PRINT_PAGE);
}

void CTarnelDlg::OnShowTranscription() {
    m_bShowTranscription = !m_bShowTranscription;
    CheckMenuItem(ID_SHOW_TRANSCRIPTION, m_bShowTranscription);
    // The page shown is made again with the transcription or without it, its row choice
    // replayed, as a font change does.
    pages::RebuildShownPage(*this, *this);
    SetTimer(static_cast<int>(TIMER_REPLAY_ROW_LINK), kReplayRowLinkMs);
}

void CTarnelDlg::RecordShownPage() {
    if (m_bHistoryReplay || m_shownPage.kind != ShownPage::Kind::Entry) {
        return;
    }
    // The saved row link belongs to the shown entry's page (a page of another entry drops
    // it); while a rebuild waits for its replay it already names the row to be chosen.
    const PageRef page{m_shownPage.inputMode, m_shownPage.entry, m_savedRowLink};
    // A word typed letter by letter (or erased) is one step back, not one per letter.
    const std::string typed = m_bTypedPage ? m_search.GetText() : std::string();
    const bool sameWord =
        !typed.empty() && !m_lastTypedText.empty() &&
        (typed.starts_with(m_lastTypedText) || m_lastTypedText.starts_with(typed));
    m_history.Visit(page, sameWord);
    m_lastTypedText = typed;
    EnableHistoryItems();
}

// Back and Forward are greyed where there is no page to go to, as in a browser.
void CTarnelDlg::EnableHistoryItems() {
    ui::Menu* menu = GetMenu();
    const ui::MenuItem* back = menu != nullptr ? menu->FindById(ID_HISTORY_BACK) : nullptr;
    const ui::MenuItem* forward = menu != nullptr ? menu->FindById(ID_HISTORY_FORWARD) : nullptr;
    if (back == nullptr || forward == nullptr ||
        (back->enabled == m_history.CanGoBack() && forward->enabled == m_history.CanGoForward())) {
        return;
    }
    menu->EnableMenuItem(ID_HISTORY_BACK, m_history.CanGoBack());
    menu->EnableMenuItem(ID_HISTORY_FORWARD, m_history.CanGoForward());
    DrawMenuBar();
}

void CTarnelDlg::GoThroughHistory(bool forward) {
    if (g_bWorkerBusy || g_bTablePickerOpen) {
        return;
    }
    const std::optional<PageRef> page = forward ? m_history.Forward() : m_history.Back();
    if (page) {
        m_lastTypedText.clear();
        ShowHistoryPage(*page);
        EnableHistoryItems();
    }
}

void CTarnelDlg::ShowHistoryPage(const PageRef& page) {
    m_bHistoryReplay = true;
    m_savedRowLink.clear();
    pages::BuildVerbPage(*this, *this, page.entry, page.inputMode);
    if (!page.rowLink.empty()) {
        pages::HandlePageLink(*this, *this, page.rowLink);
    }
    // The list and the box follow when the page's entry is in the list shown now.
    const int32_t index =
        page.inputMode == InputMode.load() ? m_list.FindEntryValue(page.entry) : -1;
    if (index >= 0) {
        m_list.ShowEntry(index);
        std::string word;
        if (page.inputMode == INPUT_HEBREW) {
            VerbRecord record;
            if (m_pHebrewDb && m_pHebrewDb->ReadVerbRecord(page.entry, record)) {
                word = ui::BytesToUtf8(std::string(record.secondText), 1255);
            }
        } else {
            SearchEntry entry;
            if (m_pRuSearchDb && m_pRuSearchDb->CopySearchEntry(page.entry, entry)) {
                word = ui::BytesToUtf8(std::string(entry.Text()), 1251);
            }
        }
        m_search.SetText(word);
        m_search.SetSel(-1, -1);
    }
    m_bHistoryReplay = false;
    if (index >= 0) {
        ShowSearchMatch();
    }
}

void CTarnelDlg::OnSavePage() {
    if (m_lastPageHtml.empty()) {
        return;
    }
    std::string name = "page";
    if (m_shownPage.kind == ShownPage::Kind::Entry && m_shownPage.inputMode == INPUT_HEBREW &&
        m_pHebrewDb) {
        VerbRecord record;
        if (m_pHebrewDb->ReadVerbRecord(m_shownPage.entry, record) && !record.secondText.empty()) {
            name = ui::BytesToUtf8(std::string(record.secondText), 1255);
        }
    }
    const std::string path = ui::ChooseSaveFile(this, SaveTitle(m_nUiLanguage), name + ".html");
    if (path.empty()) {
        return;
    }
    if (!WriteWholeFile(path, pages::StandalonePage(m_lastPageHtml, g_programDir))) {
        ui::MessageBox(this, "The page could not be saved as " + path + ".", {},
                       ui::MessageBoxFlags::Ok | ui::MessageBoxFlags::IconError);
    }
}

void CTarnelDlg::OnHebrewKeyboard() {
    if (!m_pKeyboard) {
        auto keyboard = std::make_unique<CHebrewKeyboard>(this);
        keyboard->onKey = [this](char32_t c) { TypeFromKeyboard(c); };
        if (!keyboard->CreateModeless(this)) {
            return;
        }
        // Below the window's right edge when the screen has room, else over its foot.
        const ui::Rect main = GetWindowRect();
        const ui::Rect own = keyboard->GetWindowRect();
        const bool below =
            main.bottom + own.Height() <= ui::GetSystemMetrics(ui::Metric::ScreenHeight);
        keyboard->MoveWindow(main.right - own.Width(),
                             below ? main.bottom : main.bottom - own.Height(), own.Width(),
                             own.Height());
        m_pKeyboard = std::move(keyboard);
    }
    m_pKeyboard->SetWindowText(KeyboardTitle(m_nUiLanguage));
    m_pKeyboard->ShowWindow(true);
}

void CTarnelDlg::TypeFromKeyboard(char32_t character) {
    if (InputMode.load() != INPUT_HEBREW) {
        return;
    }
    // Into the box as a person's typing: the box's own editing and its change notification.
    if (character == U'\b') {
        m_search.DeliverInput(ui::Message::KeyDown(ui::Key::Back));
        return;
    }
    ui::Message typed = ui::Message::Of(ui::MsgId::Char);
    typed.key = static_cast<int>(character);
    m_search.DeliverInput(typed);
}

}  // namespace quilmora::app
