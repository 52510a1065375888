// The search (filter) and list commands: each moves its group's check mark, updates
// QueryState in its own order, starts the query the new choice stands for, sets its caption
// in the interface language of the moment and refreshes the status line. A command that
// arrives while the worker is busy is dropped without any effect.
#pragma once

#include <cstdint>
#include <functional>

#include "core/MainDialogState.h"

// List group.
constexpr unsigned ID_VERBS_ALPHABETICAL = 149;
constexpr unsigned ID_TABLES_CURRENT_BINYAN = 150;
constexpr unsigned ID_TABLES_BY_NUMBER = 59397;
constexpr unsigned ID_VERBS_IN_ONE_TABLE = 152;
constexpr unsigned ID_VERBS_IN_ONE_BINYAN = 164;
// Filter group.
constexpr unsigned ID_FILTER_ALL_FORMS = 146;
constexpr unsigned ID_FILTER_ROOT = 145;
constexpr unsigned ID_FILTER_INFINITIVE = 141;
constexpr unsigned ID_FILTER_PRESENT = 147;
constexpr unsigned ID_FILTER_PAST = 148;
constexpr unsigned ID_FILTER_RUSSIAN_INFINITIVE = 172;

struct QueryCommandHooks {
    // Runs the table picker modally (command 152); its OK starts query 8 itself.
    std::function<void()> runTablePicker;
    // Starts a query; empty means StartQuery(dlg, kind).
    std::function<void(uint32_t kind)> startQuery;
};

bool IsQueryCommand(unsigned commandId);

// Handles one of the eleven commands; false when `commandId` is not one of them.
bool OnQueryCommand(MainDialogState& dlg, unsigned commandId, const QueryCommandHooks& hooks = {});

// Status line: "[" filter "]", and in Hebrew input mode " [" list "]" after it. The text
// is handed over as code page 1251 bytes (captions are ASCII or 1251).
void RefreshStatusLine(MainDialogState& dlg);

// A caption in the interface language: Russian (2) gives code page 1251 bytes, English (1)
// and Hebrew (3) the English text.
enum class QueryCaption {
    AllForms,
    Root,
    Infinitive,
    Present,
    Past,
    Alphabetical,
    CurrentBinyan,
    TablesByNumber,
    VerbsInOneTable,
    OneBinyanVerbs,
};
std::string QueryCaptionText(QueryCaption caption, uint32_t uiLanguage);
