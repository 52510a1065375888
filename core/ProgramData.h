// The program's data: the databases, the query state and what the page builders keep.
// The main dialog owns one; the layers below it take it by reference. It has no behaviour,
// so a test builds one without any window.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Ids.h"
#include "core/PageState.h"
#include "core/QueryState.h"
#include "db/HebrewDb.h"
#include "db/RuSearchDb.h"
#include "db/RussianDb.h"

namespace quilmora::core {

struct ProgramData {
    std::unique_ptr<db::HebrewDb> m_pHebrewDb;
    std::unique_ptr<db::RussianDb> m_pRussianDb;
    std::unique_ptr<db::RuSearchDb> m_pRuSearchDb;
    // The English word groups and search list (the Russian files' layouts); none when they
    // could not be opened, which only turns English input off.
    std::unique_ptr<db::RussianDb> m_pEnglishDb;
    std::unique_ptr<db::RuSearchDb> m_pEnSearchDb;

    QueryState m_query;
    PageStyle m_pageStyle;
    PageParts m_pageParts;
    int m_rowToggle = 1;  // shade alternation of translation rows

    uint32_t m_nUiLanguage = UI_ENGLISH;
    // Options > Show Transcription: each form's transcription under it, words beside the labels.
    bool m_bShowTranscription = false;
    uint16_t m_systemLangId = 0;

    // Set by StartQuery before the search worker's thread starts and cleared as the thread's
    // last touch of this object, so that closing can wait for it (query/WaitForWorker).
    std::atomic<bool> m_bWorkerRunning{false};
    // Set while close or exit waits for the worker: the walk ends at its next record and
    // keeps nothing (query/StopWorker).
    std::atomic<bool> m_bStopRequested{false};
    // The query cache folder of this run; "" turns the cache off (query/PrepareQueryCache).
    std::string m_queryCacheFolder;
    // The stamp of the databases this run loaded, and whether the folder's stamp was found to
    // name others since: then the cache is off for the rest of the run.
    std::string m_queryCacheStamp;
    std::atomic<bool> m_bQueryCacheOff{false};

    std::string m_savedRowLink;    // full URL of the last row link with a row number other than 0
    std::string m_savedScrollTop;  // decimal scrollTop of the last row link
    // The page on the screen; the saved row link belongs to it and goes with it.
    ShownPage m_shownPage;
};

}  // namespace quilmora::core
