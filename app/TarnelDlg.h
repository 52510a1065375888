// The main dialog: owns the databases, the four list fonts, the page style and the controls;
// runs the start-up sequence, the menus, the option commands and the search box's
// handlers, and wires the query commands (query/), the list (list/), the pages (pages/)
// and the controls (controls/) together. It holds the program's data (ProgramData), serves
// the search worker (WorkerHost) and the page layer (PageHost), and wires the controls'
// events to its own handlers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/HebrewKeyboard.h"
#include "app/PageHistory.h"
#include "controls/AnchorLayout.h"
#include "controls/Explorer1.h"
#include "controls/MyEdit.h"
#include "core/Ids.h"
#include "core/PageHost.h"
#include "core/ProgramData.h"
#include "core/WorkerHost.h"
#include "list/CODListBox.h"
#include "query/QueryCommands.h"
#include "ui/Dialog.h"
#include "ui/Font.h"
#include "ui/ProgressBar.h"
#include "ui/Settings.h"
#include "ui/Static.h"

namespace quilmora::app {

class CTarnelDlg : public ui::Dialog,
                   public core::ProgramData,
                   public core::WorkerHost,
                   public core::PageHost {
  public:
    CTarnelDlg();
    ~CTarnelDlg() override;

    // Framework overrides.
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    bool PreTranslateMessage(ui::Message& message) override;
    std::intptr_t DefWindowProc(ui::Message& message) override;
    bool OnCommand(int commandId) override;
    bool OnNotify(int controlId, ui::Notify code) override;
    bool OnTimer(int timerId) override;
    bool OnClose() override;
    bool OnSysCommand(std::uint32_t command) override;
    bool OnPaint(ui::DeviceContext& dc) override;
    // A person's resize: the controls follow their anchors, as they do on Zoom.
    bool OnResize(ui::Size size) override;

    // The close request's handler (also the start-up failure path, without its last step).
    void CloseRoutine();
    // Rewrites the menu bar for interface language 1, 2 or 3.
    void RebuildMenus(uint32_t language);

    // Search box handlers.
    void OnSetFocusSearch();
    void OnChangeSearch();
    // Whether the search box's text begins the selected entry's list text (an empty box
    // counts as found); a box whose text found nothing takes the error look.
    bool SearchMatched() const { return m_bSearchMatched; }

    // WorkerHost and PageHost.
    core::IResultList& ResultList() override { return m_list; }
    void ShowProgress(bool visible) override;
    void SetProgressRange(uint32_t min, uint32_t max) override;
    void SetProgressPos(uint32_t pos) override;
    void SetDialogTimer(unsigned id, unsigned milliseconds) override;
    void DisplayPage(const std::string& html) override;
    void NavigateBrowser(const std::string& url) override;
    bool RunPageScript(const std::string& script) override;
    std::string StartPageUrl() const override;
    void FocusSearchBox() override;
    void RedrawDialog() override;
    void StartQuery(uint32_t kind) override;

    // Status line (control IDC_STATUS): a byte text in `codePage`.
    void SetStatusText(const std::string& bytes, int codePage);
    // The page of the list's selected entry.
    void ShowSelectedEntry();
    // Menu check marks, by command id (the query commands move them).
    void CheckMenuItem(unsigned commandId, bool checked);
    // Runs a command as if chosen from the menu.
    void RunCommand(unsigned commandId);
    // The hooks the query commands act through.
    query::QueryCommandHooks CommandHooks();

    // What the program's start and the scripted driver read.
    int ExitCode() const { return m_nExitCode; }
    // The database files start-up tried to open, in order.
    const std::vector<std::string>& DatabasesTried() const { return m_databasesTried; }
    list::CODListBox& List() { return m_list; }
    controls::CMyEdit& SearchBox() { return m_search; }
    // Whether English input can be chosen: the English files were opened.
    bool EnglishAvailable() const;
    // The input command (134, 174, 1001) of an input mode.
    static int InputCommandOf(uint16_t mode);
    const ui::Settings& Settings() const { return m_settings; }
    controls::CExplorer1& Browser() { return m_browser; }
    ui::ProgressBar& Progress() { return m_progress; }
    std::string StatusText() const;  // UTF-8
    controls::AnchorLayout& Layout() { return m_layout; }
    const ui::Font& FontHebrewSmall() const { return m_fontHebrewSmall; }
    const ui::Font& FontRussianSmall() const { return m_fontRussianSmall; }
    const ui::Font& FontHebrewLarge() const { return m_fontHebrewLarge; }
    const ui::Font& FontRussianLarge() const { return m_fontRussianLarge; }
    const PageHistory& History() const { return m_history; }
    // The on-screen keyboard once it was opened (null before).
    CHebrewKeyboard* Keyboard() const { return m_pKeyboard.get(); }

    // The program folder of an executable path: up to and including the last separator.
    static std::string ProgramFolderOf(const std::string& executablePath);
    // The interface language a run starts in: the system's when it is Russian or Hebrew.
    static uint32_t StartLanguageFor(uint16_t systemLangId);
    // The family of a system version, as the paste handling reads it.
    static std::string OsFamilyOf(int major, int minor);

  private:
    bool OpenDatabases();
    void FailStartup();
    void ReleaseResources();
    void AddAboutItem();
    void CreateFonts();
    void RegisterAnchors();
    void RunAbout();

    // Option commands.
    bool OnOptionCommand(int commandId);
    void OnInputLanguage(uint16_t mode);
    void OnTranslations(bool english);
    void OnPageFont(int commandId);
    void OnLeftAlignedList();
    void OnZoom();
    // The window's first size: taller than the template, so that a whole conjugation table
    // shows, within the desktop's work area.
    void OpenAtDefaultSize();
    void OnExit();
    void OnUiLanguage(int commandId);
    // The window's labels and status line in the interface language m_nUiLanguage.
    void ShowInterfaceLabels();
    void RunTablePicker();
    const ui::Font& ListFontFor(bool hebrew) const;
    bool OpenEnglishFiles();

    // Settings that last (app/RememberedSettings.cpp): applied after the start values, and
    // written whenever an option command changed one.
    void ApplySettings();
    void SaveSettings();
    // The search box's match state and look, from its text and the selected row.
    void ShowSearchMatch();
    // A list finished (its first page or the no-results page is shown): what was typed
    // meanwhile is searched in it; else the box's look follows the new selection.
    void OnListShown();
    // Asks the shell to open `file`; when nothing can, a message box says `failure`.
    void OpenWithShell(const std::string& file, const char* failure);

    // The learner's aids (app/LearnerCommands.cpp).
    bool OnLearnerCommand(int commandId);
    void RegisterShortcuts();
    void OnShowTranscription();
    void GoThroughHistory(bool forward);
    void ShowHistoryPage(const PageRef& page);
    void RecordShownPage();
    void EnableHistoryItems();
    void OnSavePage();
    void OnHebrewKeyboard();
    void TypeFromKeyboard(char32_t character);

    controls::AnchorLayout m_layout;
    int m_hIcon = 0;
    ui::ProgressBar m_progress;
    ui::Font m_fontHebrewSmall;
    ui::Font m_fontRussianSmall;
    ui::Font m_fontHebrewLarge;
    ui::Font m_fontRussianLarge;
    controls::CExplorer1 m_browser;
    list::CODListBox m_list;
    controls::CMyEdit m_search;

    bool m_bSearchMatched = true;
    bool m_bLocateWhenListed = false;

    int m_nExitCode = 0;
    std::vector<std::string> m_databasesTried;
    ui::Settings m_settings;
    std::map<std::string, std::string> m_settingStartValues;  // by key, as text
    bool m_bApplyingSettings = false;

    PageHistory m_history;
    std::string m_lastPageHtml;     // what the page display showed last
    bool m_bHistoryReplay = false;  // a page of the history is being shown again
    bool m_bTypedPage = false;      // the page being shown follows typing in the search box
    std::string m_lastTypedText;    // the box's text at the last page typing showed ("": none)
    // Last, so it goes before the dialog's own window.
    std::unique_ptr<CHebrewKeyboard> m_pKeyboard;
};

}  // namespace quilmora::app
