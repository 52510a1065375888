// The search (filter) and list commands: each moves its group's check mark, updates
// QueryState in its own order, starts the query the new choice stands for, sets its caption
// in the interface language of the moment and refreshes the status line. A command that
// arrives while the worker is busy is dropped without any effect.
#pragma once

#include <cstdint>
#include <functional>

#include <string>

#include "core/Ids.h"
#include "core/ProgramData.h"

// What a command does beyond the program data: the dialog wires these; an empty one is
// skipped.
struct QueryCommandHooks {
    // Runs the table picker modally (ID_VERBS_IN_ONE_TABLE); its OK starts its query itself.
    std::function<void()> runTablePicker;
    // Starts the search worker for a query kind.
    std::function<void(uint32_t kind)> startQuery;
    // Sets or clears a menu item's check mark.
    std::function<void(unsigned commandId, bool checked)> checkMenuItem;
    // Shows a byte text in `codePage` on the status line.
    std::function<void(const std::string& bytes, int codePage)> setStatusText;
};

bool IsQueryCommand(unsigned commandId);

// Handles one of the eleven commands; false when `commandId` is not one of them.
bool OnQueryCommand(ProgramData& data, unsigned commandId, const QueryCommandHooks& hooks);

// Status line: "[" filter "]", and in Hebrew input mode " [" list "]" after it, as bytes of
// CaptionCodePage (captions are ASCII, 1251 or 1255).
std::string StatusLineText(const ProgramData& data);
// The status line handed to hooks.setStatusText.
void RefreshStatusLine(const ProgramData& data, const QueryCommandHooks& hooks);

// A caption in the interface language: Russian (2) gives code page 1251 bytes, Hebrew (3)
// code page 1255 bytes, English (1) the English text.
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

// The code page of the captions set in an interface language (1255 for Hebrew, else 1251).
int CaptionCodePage(uint32_t uiLanguage);
// Gives the current filter and list captions the texts of the interface language now set,
// so that the status line never mixes languages after an interface-language change.
void RenameCaptions(ProgramData& data);
