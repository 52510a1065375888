/*
 * Appends rows to the page parts' translation text, which is both output and state: while it is
 * empty, the next row or header opens the box. The closing tags are left to page assembly, so more
 * rows can follow. A toggle shared through ProgramData alternates the shading, and word rows take
 * their number from a shared count that the header resets.
 */
#include "pages/TranslationPanel.h"

#include <algorithm>
#include <string>

#include "pages/MarkupWord.h"
#include "pages/TranslationTexts.h"

namespace quilmora::pages {

using core::ProgramData;
using db::RussianRecord;
using db::VerbRecord;

namespace {

void FlipRowToggle(ProgramData& data) {
    // Anything other than 1 turns into 1, so a value outside 0 and 1 joins the alternation after
    // one flip.
    data.m_rowToggle = data.m_rowToggle == 1 ? 0 : 1;
}

std::string WordMarkup(const ProgramData& data, std::string_view text, WordLanguage language) {
    return language == WordLanguage::English ? PlainText(text)
                                             : MarkupWord(data.m_pageStyle, 1251, text);
}

// One row of a verb's translations: the Hebrew word marked up, the translation as given.
void AddVerbRow(ProgramData& data, std::string_view hebrewText, const std::string& translation) {
    const std::string hebrew = MarkupWord(data.m_pageStyle, 1255, hebrewText);
    std::string& text = data.m_pageParts.translationText;
    // The first row ignores the toggle but still flips it: starting from 1, the rows come out
    // light, shaded, light.
    if (text.empty()) {
        text += TranslationOpenTemplate;
        text += kVerbRowFirstStart;
    } else {
        text += data.m_rowToggle == 1 ? kVerbRowLightStart : kVerbRowShadedStart;
    }
    text += hebrew;
    text += kVerbRowMiddle;
    text += translation;
    text += kVerbRowEnd;
    FlipRowToggle(data);
}

}  // namespace

void AddVerbTranslationRow(ProgramData& data, const VerbRecord& record) {
    AddVerbRow(data, record.firstText, MarkupWord(data.m_pageStyle, 1251, record.thirdText));
}

void AddEnglishTranslationRows(ProgramData& data, const VerbRecord& record) {
    std::string_view senses = record.fourthText;
    while (!senses.empty()) {
        // For "to write; to compose" the first pass cuts at 8 and leaves " to compose". The second
        // finds no semicolon, so end becomes the size, 11, and the clamp below empties the rest
        // and ends the loop.
        const size_t end = std::min(senses.find(';'), senses.size());
        std::string_view sense = senses.substr(0, end);
        senses.remove_prefix(std::min(end + 1, senses.size()));
        while (!sense.empty() && sense.front() == ' ') {
            sense.remove_prefix(1);
        }
        while (!sense.empty() && sense.back() == ' ') {
            sense.remove_suffix(1);
        }
        // Doubled or trailing semicolons leave blank parts, which give no row.
        if (!sense.empty()) {
            AddVerbRow(data, record.firstText, PlainText(sense));
        }
    }
}

void AddWordHeader(ProgramData& data, std::string_view wordText, WordLanguage language) {
    std::string& text = data.m_pageParts.translationText;
    // Appended without a test for existing text, so the header has to come first.
    text += TranslationOpenTemplate;
    text += kWordHeaderStart;
    text += WordMarkup(data, wordText, language);
    text += kWordHeaderEnd;
    // Starting from 1, this flip leaves 0, which row 0 needs to get kShadeChosen; rows 1 and 2
    // then take kShadeOdd and kShadeEven.
    FlipRowToggle(data);
    data.m_pageParts.translationRowCount = 0;
}

void AddWordRow(ProgramData& data, const RussianRecord& record, WordLanguage language) {
    std::string& text = data.m_pageParts.translationText;
    if (text.empty()) {
        // The record that opens the panel gives just its word: its Hebrew text and verb id are not
        // used, and it takes no row number.
        AddWordHeader(data, record.russianText, language);
        return;
    }
    const uint16_t n = data.m_pageParts.translationRowCount;
    data.m_pageParts.translationRowCount = static_cast<uint16_t>(n + 1);
    const std::string number = std::to_string(n);
    // Verb 57 in row 2 gives reloadtab_57:2; the row's script adds another colon and the scroll
    // offset of the box.
    const std::string link = "reloadtab_" + std::to_string(record.hebrewVerbId) + ":" + number;
    const std::string_view shade = data.m_rowToggle == 1 ? kShadeOdd
                                   : n == 0              ? kShadeChosen
                                                         : kShadeEven;
    text += kWordRowStartBefore;
    text += shade;
    text += kWordRowStartAfter;
    text += number;
    text += kWordRowScriptBefore;
    text += link;
    text += kWordRowScriptAfter;
    text += MarkupWord(data.m_pageStyle, 1255, record.hebrewText);
    text += kWordRowMiddle;
    text += WordMarkup(data, record.russianText, language);
    text += kWordRowEnd;
    FlipRowToggle(data);
}

}  // namespace quilmora::pages
