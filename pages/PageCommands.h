#pragma once
// The page command protocol: the page of the list's selected entry, the links that pages
// carry back into commands, and the main dialog's timers that finish a search, replay a row
// choice and restore the translation box's scroll position.
//
// Links never leave the program: a page link is a fragment of the start page's location
// ("#command_T:V" or "#reloadtab_V:R:S"); the browser reports it before navigating, and
// the handler cancels it and does the work itself. Only the fragment is examined, so a
// start page whose folder happens to contain "command" or "reloadtab" cannot turn an
// ordinary navigation into a command.

#include <cstdint>
#include <optional>
#include <string>

#include "core/PageHost.h"
#include "core/ProgramData.h"

namespace quilmora::pages {

// Shows the page of the list's selected entry (nothing while the table picker is open or
// no row is selected).
void ShowSelectedEntry(ProgramData& data, PageHost& host);

// Builds again the page that is on the screen (after a font or interface-language change):
// the same entry's page, the binyan a link chose included, or the no-results page. A row
// choice on that page is replayed by TIMER_REPLAY_ROW_LINK.
void RebuildShownPage(ProgramData& data, PageHost& host);

// The before-navigation event; returns true when the navigation is cancelled.
bool HandlePageLink(ProgramData& data, PageHost& host, const std::string& url);

// The position of the root record (form 99) with table number T and verb id V, if any.
std::optional<uint32_t> FindRootRecord(const HebrewDb& db, uint32_t table, uint32_t verbId);

// The action of one of the page timers, after the timer was stopped; false for any other.
bool OnPageTimer(ProgramData& data, PageHost& host, unsigned timerId);

}  // namespace quilmora::pages
