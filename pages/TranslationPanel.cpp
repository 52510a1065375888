#include "pages/TranslationPanel.h"

#include <string>

#include "pages/MarkupWord.h"
#include "pages/TranslationTexts.h"

namespace quilmora::pages {

namespace {

void FlipRowToggle(ProgramData& data) {
    data.m_rowToggle = data.m_rowToggle == 1 ? 0 : 1;
}

}  // namespace

void AddVerbTranslationRow(ProgramData& data, const VerbRecord& record) {
    const std::string hebrew = MarkupWord(data.m_pageStyle, 1255, record.firstText);
    const std::string russian = MarkupWord(data.m_pageStyle, 1251, record.thirdText);
    std::string& text = data.m_pageParts.translationText;
    if (text.empty()) {
        text += TranslationOpenTemplate;
        text += kVerbRowFirstStart;
    } else {
        text += data.m_rowToggle == 1 ? kVerbRowLightStart : kVerbRowShadedStart;
    }
    text += hebrew;
    text += kVerbRowMiddle;
    text += russian;
    text += kVerbRowEnd;
    FlipRowToggle(data);
}

void AddWordHeader(ProgramData& data, std::string_view russianText) {
    std::string& text = data.m_pageParts.translationText;
    text += TranslationOpenTemplate;
    text += kWordHeaderStart;
    text += MarkupWord(data.m_pageStyle, 1251, russianText);
    text += kWordHeaderEnd;
    FlipRowToggle(data);
    data.m_pageParts.translationRowCount = 0;
}

void AddWordRow(ProgramData& data, const RussianRecord& record) {
    std::string& text = data.m_pageParts.translationText;
    if (text.empty()) {
        AddWordHeader(data, record.russianText);
        return;
    }
    const uint16_t n = data.m_pageParts.translationRowCount;
    data.m_pageParts.translationRowCount = static_cast<uint16_t>(n + 1);
    const std::string number = std::to_string(n);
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
    text += MarkupWord(data.m_pageStyle, 1251, record.russianText);
    text += kWordRowEnd;
    FlipRowToggle(data);
}

}  // namespace quilmora::pages
