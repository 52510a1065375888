// The members of the main dialog that the lower layers share, and the few calls they make
// upward. The main dialog (app/) derives from this; lower layers reach it through
// g_pMainDlg or, in tests, through a small subclass, so no folder includes a higher one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/PageState.h"
#include "core/QueryState.h"
#include "core/ResultList.h"
#include "db/HebrewDb.h"
#include "db/RuSearchDb.h"
#include "db/RussianDb.h"

constexpr unsigned TIMER_SHOW_FIRST = 3757;
constexpr unsigned TIMER_NO_RESULTS = 3758;
constexpr unsigned TIMER_REPLAY_ROW_LINK = 3759;
constexpr unsigned TIMER_RESTORE_SCROLL = 43981;
constexpr unsigned TIMER_LAYOUT_CHECK = 236;

constexpr uint32_t UI_ENGLISH = 1;
constexpr uint32_t UI_RUSSIAN = 2;
constexpr uint32_t UI_HEBREW = 3;

class MainDialogState {
public:
    virtual ~MainDialogState() = default;

    std::unique_ptr<HebrewDb> m_pHebrewDb;
    std::unique_ptr<RussianDb> m_pRussianDb;
    std::unique_ptr<RuSearchDb> m_pRuSearchDb;

    QueryState m_query;
    PageStyle m_pageStyle;
    PageParts m_pageParts;
    int m_rowToggle = 1;  // shade alternation of translation rows

    uint32_t m_nUiLanguage = UI_ENGLISH;
    uint16_t m_systemLangId = 0;

    // Set by StartQuery before the search worker's thread starts and cleared as the thread's
    // last touch of this object, so that closing can wait for it (query/WaitForWorker).
    std::atomic<bool> m_bWorkerRunning{false};
    // The query cache folder of this run; "" turns the cache off (query/PrepareQueryCache).
    std::string m_queryCacheFolder;

    std::string m_savedRowLink;    // full URL of the last row link with a row number other than 0
    std::string m_savedScrollTop;  // decimal scrollTop of the last row link

    // Result list (control 1004).
    virtual IResultList& ResultList() = 0;

    // Progress bar (control 1010); callable from the worker thread.
    virtual void ShowProgress(bool visible) = 0;
    virtual void SetProgressRange(uint32_t min, uint32_t max) = 0;
    virtual void SetProgressPos(uint32_t pos) = 0;  // lock-free

    // A timer on the main dialog window; callable from the worker thread.
    virtual void SetDialogTimer(unsigned id, unsigned milliseconds) = 0;

    // Status line (control 1011): a byte text in `codePage`.
    virtual void SetStatusText(const std::string& bytes, int codePage) = 0;

    // Browser host (control 1001).
    virtual void DisplayPage(const std::string& html) = 0;
    virtual void NavigateBrowser(const std::string& url) = 0;
    virtual bool RunPageScript(const std::string& script) = 0;
    // The start page's full URL, against which page links arrive.
    virtual std::string StartPageUrl() const = 0;

    // Calls into higher layers.
    virtual void ShowSelectedEntry() = 0;
    virtual void StartLayoutCheck() = 0;   // TIMER_LAYOUT_CHECK on the search box, 50 ms
    virtual void FocusSearchBox() = 0;
    virtual void RedrawDialog() = 0;       // invalidate, erase and update the whole dialog
    virtual void RunCommand(unsigned commandId) = 0;  // as if chosen from the menu
    // Menu check marks, by command id (the query commands move them).
    virtual void CheckMenuItem(unsigned commandId, bool checked) = 0;
};
