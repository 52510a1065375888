#include "pages/TranslationPanel.h"

#include <string>

#include "pages/MarkupWord.h"
#include "pages/TranslationTexts.h"

namespace quilmora::pages {

namespace {

void FlipRowToggle(MainDialogState& dlg) {
    dlg.m_rowToggle = dlg.m_rowToggle == 1 ? 0 : 1;
}

}  // namespace

void AddVerbTranslationRow(MainDialogState& dlg, const VerbRecord& record) {
    const std::string hebrew = MarkupWord(dlg.m_pageStyle, 1255, record.firstText);
    const std::string russian = MarkupWord(dlg.m_pageStyle, 1251, record.thirdText);
    std::string& text = dlg.m_pageParts.translationText;
    if (text.empty()) {
        text += TranslationOpenTemplate;
        text += kVerbRowFirstStart;
    } else {
        text += dlg.m_rowToggle == 1 ? kVerbRowLightStart : kVerbRowShadedStart;
    }
    text += hebrew;
    text += kVerbRowMiddle;
    text += russian;
    text += kVerbRowEnd;
    FlipRowToggle(dlg);
}

void AddWordHeader(MainDialogState& dlg, std::string_view russianText) {
    std::string& text = dlg.m_pageParts.translationText;
    text += TranslationOpenTemplate;
    text += kWordHeaderStart;
    text += MarkupWord(dlg.m_pageStyle, 1251, russianText);
    text += kWordHeaderEnd;
    FlipRowToggle(dlg);
    dlg.m_pageParts.translationRowCount = 0;
}

void AddWordRow(MainDialogState& dlg, const RussianRecord& record) {
    std::string& text = dlg.m_pageParts.translationText;
    if (text.empty()) {
        AddWordHeader(dlg, record.russianText);
        return;
    }
    const uint16_t n = dlg.m_pageParts.translationRowCount;
    dlg.m_pageParts.translationRowCount = static_cast<uint16_t>(n + 1);
    const std::string number = std::to_string(n);
    const std::string link = "reloadtab_" + std::to_string(record.hebrewVerbId) + ":" + number;
    const std::string_view shade = dlg.m_rowToggle == 1 ? kShadeOdd
                                   : n == 0             ? kShadeChosen
                                                        : kShadeEven;
    text += kWordRowStartBefore;
    text += shade;
    text += kWordRowStartAfter;
    text += number;
    text += kWordRowScriptBefore;
    text += link;
    text += kWordRowScriptAfter;
    text += MarkupWord(dlg.m_pageStyle, 1255, record.hebrewText);
    text += kWordRowMiddle;
    text += MarkupWord(dlg.m_pageStyle, 1251, record.russianText);
    text += kWordRowEnd;
    FlipRowToggle(dlg);
}

}  // namespace quilmora::pages
