// The main dialog: owns the databases, the four list fonts, the page style and the controls;
// runs the start-up sequence, the menus, the option commands and the search box's
// handlers, and wires the query commands (query/), the list (list/), the pages (pages/)
// and the controls (controls/) together. It is the MainDialogState the lower layers reach
// through g_pMainDlg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/AnchorLayout.h"
#include "controls/Explorer1.h"
#include "controls/MyEdit.h"
#include "core/MainDialogState.h"
#include "list/CODListBox.h"
#include "ui/Dialog.h"
#include "ui/Font.h"
#include "ui/ProgressBar.h"
#include "ui/Static.h"

// Command ids of the menus this dialog handles itself.
constexpr int ID_HEBREW_INPUT = 134;
constexpr int ID_RUSSIAN_INPUT = 174;
constexpr int ID_FONT_ARIAL = 137;
constexpr int ID_FONT_TIMES = 138;
constexpr int ID_FONT_DAVID = 139;
constexpr int ID_FONT_MIRIAM = 140;
constexpr int ID_UI_ENGLISH = 142;
constexpr int ID_UI_RUSSIAN = 143;
constexpr int ID_UI_HEBREW = 144;
constexpr int ID_LEFT_ALIGNED_LIST = 175;
constexpr int ID_ZOOM = 32773;
constexpr int ID_EXIT = 131;
constexpr int ID_GUIDE_ENGLISH = 156;
constexpr int ID_GUIDE_RUSSIAN = 157;
constexpr int ID_GUIDE_HEBREW = 132;
constexpr int ID_CHECK_UPDATES = 32771;
constexpr int ID_APP_ABOUT = 159;
constexpr uint32_t IDM_ABOUTBOX = 16;

class CTarnelDlg : public quilmora::ui::Dialog, public MainDialogState {
  public:
    CTarnelDlg();
    ~CTarnelDlg() override;

    // Framework overrides.
    bool OnInitDialog() override;
    void DoDataExchange(quilmora::ui::DataExchange& dx) override;
    bool PreTranslateMessage(quilmora::ui::Message& message) override;
    std::intptr_t DefWindowProc(quilmora::ui::Message& message) override;
    bool OnCommand(int commandId) override;
    bool OnNotify(int controlId, quilmora::ui::Notify code) override;
    bool OnTimer(int timerId) override;
    bool OnClose() override;
    bool OnSysCommand(std::uint32_t command) override;
    bool OnPaint(quilmora::ui::DeviceContext& dc) override;

    // The close request's handler (also the start-up failure path, without its last step).
    void CloseRoutine();
    // Rewrites the menu bar for interface language 1, 2 or 3.
    void RebuildMenus(uint32_t language);

    // Search box handlers.
    void OnSetFocusSearch();
    void OnChangeSearch();

    // MainDialogState.
    IResultList& ResultList() override { return m_list; }
    void ShowProgress(bool visible) override;
    void SetProgressRange(uint32_t min, uint32_t max) override;
    void SetProgressPos(uint32_t pos) override;
    void SetDialogTimer(unsigned id, unsigned milliseconds) override;
    void SetStatusText(const std::string& bytes, int codePage) override;
    void DisplayPage(const std::string& html) override;
    void NavigateBrowser(const std::string& url) override;
    bool RunPageScript(const std::string& script) override;
    std::string StartPageUrl() const override;
    void ShowSelectedEntry() override;
    void StartLayoutCheck() override;
    void FocusSearchBox() override;
    void RedrawDialog() override;
    void RunCommand(unsigned commandId) override;
    void CheckMenuItem(unsigned commandId, bool checked) override;

    // What the program's start and the scripted driver read.
    int ExitCode() const { return m_nExitCode; }
    bool StartupFailed() const { return m_nExitCode != 0; }
    // The database files start-up tried to open, in order.
    const std::vector<std::string>& DatabasesTried() const { return m_databasesTried; }
    CODListBox& List() { return m_list; }
    CMyEdit& SearchBox() { return m_search; }
    CExplorer1& Browser() { return m_browser; }
    quilmora::ui::ProgressBar& Progress() { return m_progress; }
    std::string StatusText() const;  // UTF-8
    AnchorLayout& Layout() { return m_layout; }
    int IconId() const { return m_hIcon; }
    const quilmora::ui::Font& FontHebrewSmall() const { return m_fontHebrewSmall; }
    const quilmora::ui::Font& FontRussianSmall() const { return m_fontRussianSmall; }
    const quilmora::ui::Font& FontHebrewLarge() const { return m_fontHebrewLarge; }
    const quilmora::ui::Font& FontRussianLarge() const { return m_fontRussianLarge; }

    // The program folder of an executable path: up to and including the last separator.
    static std::string ProgramFolderOf(const std::string& executablePath);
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
    void OnInputLanguage(bool hebrew);
    void OnPageFont(int commandId);
    void OnLeftAlignedList();
    void OnZoom();
    void OnExit();
    void OnUiLanguage(int commandId);
    void RunTablePicker();
    const quilmora::ui::Font& ListFontFor(bool hebrew) const;

    AnchorLayout m_layout;
    int m_hIcon = 0;
    quilmora::ui::ProgressBar m_progress;
    quilmora::ui::Font m_fontHebrewSmall;
    quilmora::ui::Font m_fontRussianSmall;
    quilmora::ui::Font m_fontHebrewLarge;
    quilmora::ui::Font m_fontRussianLarge;
    CExplorer1 m_browser;
    CODListBox m_list;
    CMyEdit m_search;

    int m_nExitCode = 0;
    std::vector<std::string> m_databasesTried;
};
