// The word lists of a search language. Russian and English input work alike: a search list
// of 48-byte entries (rusearch.db, ensearch.db) whose page is a word with its Hebrew
// translations as rows (russian.db, english.db); these pick the pair of an input mode.
#pragma once

#include <cstdint>

#include "core/Globals.h"
#include "core/ProgramData.h"

namespace quilmora::core {

// Whether the list holds words of a translation language rather than Hebrew records.
inline bool IsWordInput(uint16_t mode) {
    return mode == INPUT_RUSSIAN || mode == INPUT_ENGLISH;
}

inline const db::RuSearchDb* SearchWordsFor(const ProgramData& data, uint16_t mode) {
    return mode == INPUT_ENGLISH ? data.m_pEnSearchDb.get() : data.m_pRuSearchDb.get();
}

inline const db::RussianDb* WordGroupsFor(const ProgramData& data, uint16_t mode) {
    return mode == INPUT_ENGLISH ? data.m_pEnglishDb.get() : data.m_pRussianDb.get();
}

}  // namespace quilmora::core
