#include "pages/VerbPage.h"

#include <optional>
#include <string>

#include "core/Globals.h"
#include "db/Walk.h"
#include "pages/BinyanPanel.h"
#include "pages/MarkupWord.h"
#include "pages/TextTokens.h"
#include "pages/TranslationPanel.h"
#include "pages/TranslationTexts.h"
#include "pages/VerbPageTexts.h"

namespace quilmora::pages {

namespace {

constexpr uint16_t kInfinitiveForm = 0;
constexpr uint16_t kModelForm = 98;
constexpr uint16_t kRootForm = 99;
constexpr uint16_t kFirstTranslationForm = 100;
constexpr uint16_t kFirstAdditionalForm = 50;
constexpr uint16_t kLastAdditionalForm = 97;
constexpr uint16_t kLastAdditionalToken = 84;
// A cell number that no slot of the template carries.
constexpr uint16_t kNoCell = kModelForm;

void StartFreshParts(MainDialogState& dlg) {
    dlg.m_pageParts.conjugationText = ConjugationTemplate;
    dlg.m_pageParts.binyanPanelText = PlainBinyanPanel();
}

std::string Markup(const MainDialogState& dlg, std::string_view text) {
    return MarkupWord(dlg.m_pageStyle, 1255, text);
}

// Russian input: the word's header row and selectable rows; the verb of the first row.
std::optional<uint32_t> CollectWordRows(MainDialogState& dlg, const SearchEntry& entry) {
    const uint32_t group = entry.wordKey / 1000 * 1000;
    if (!dlg.m_pRussianDb) {
        AddWordHeader(dlg, entry.Text());
        return std::nullopt;
    }
    db::GroupWalk walk(*dlg.m_pRussianDb, group);
    RussianRecord record;
    if (!walk.Next(record)) {
        // No record to head the panel: the word is known only by its search text.
        AddWordHeader(dlg, entry.Text());
        return std::nullopt;
    }
    AddWordRow(dlg, record);
    std::optional<uint32_t> verbId;
    while (walk.Next(record)) {
        if (entry.listedRowsFlag != 0 && record.rowFlag == 0) {
            continue;
        }
        AddWordRow(dlg, record);
        if (!verbId) {
            verbId = record.hebrewVerbId;
        }
    }
    return verbId;
}

void BuildHebrewPage(MainDialogState& dlg, uint32_t entry) {
    VerbRecord selected;
    if (!dlg.m_pHebrewDb || !dlg.m_pHebrewDb->ReadVerbRecord(entry, selected)) {
        AssemblePage(dlg, kNoCell);
        return;
    }
    db::VerbWalk walk(*dlg.m_pHebrewDb, selected.verbId);
    VerbRecord record;
    while (walk.Next(record)) {
        if (record.formNumber >= kFirstTranslationForm) {
            AddVerbTranslationRow(dlg, record);
        } else {
            PlaceForm(dlg, record);
        }
    }
    AssemblePage(dlg, HighlightCell(dlg, selected.formNumber));
}

void BuildRussianPage(MainDialogState& dlg, uint32_t entry) {
    SearchEntry search;
    if (!dlg.m_pRuSearchDb || !dlg.m_pRuSearchDb->CopySearchEntry(entry, search)) {
        dlg.m_pageParts.translationRowCount = 0;
        dlg.m_pageParts.keptHighlightForm = kNoCell;
        AssemblePage(dlg, kNoCell);
        return;
    }
    const std::optional<uint32_t> verbId = CollectWordRows(dlg, search);
    uint16_t cell = kNoCell;
    if (verbId) {
        PlaceVerbForms(dlg, *verbId);
        cell = HighlightCell(dlg, search.form);
    }
    dlg.m_pageParts.keptHighlightForm = cell;
    AssemblePage(dlg, cell);
}

void ReplaceLabels(const MainDialogState& dlg, std::string& page) {
    const uint32_t language = dlg.m_nUiLanguage;
    for (unsigned i = 0; i < 8; ++i) {
        const std::string token = NumberedToken("i_", i, 1);
        if (language < 1 || language > PageLabels.size()) {
            ReplaceAll(page, token, "");
            continue;
        }
        const PageLabelSet& set = PageLabels[language - 1];
        if (set.codePage == 0) {
            ReplaceAll(page, token, set.texts[i]);
        } else {
            ReplaceAll(page, token, MarkupWord(dlg.m_pageStyle, set.codePage, set.texts[i]));
        }
    }
}

}  // namespace

std::string MakeHeadText(std::string_view fontToken) {
    std::string head(HeadTemplate);
    ReplaceAll(head, "p_font", fontToken);
    return head;
}

void BuildVerbPage(MainDialogState& dlg, uint32_t entry) {
    dlg.m_pageParts.translationText.clear();
    StartFreshParts(dlg);
    if (InputMode.load() == INPUT_RUSSIAN) {
        BuildRussianPage(dlg, entry);
    } else {
        BuildHebrewPage(dlg, entry);
    }
}

void PlaceForm(MainDialogState& dlg, const VerbRecord& record) {
    const uint16_t f = record.formNumber;
    std::string& text = dlg.m_pageParts.conjugationText;
    if (f == kInfinitiveForm) {
        text = ConjugationTemplate;
        ReplaceAll(text, "p_000", Markup(dlg, record.firstText));
    } else if (f < kFirstAdditionalForm) {
        ReplaceAll(text, NumberedToken("p_", f, 3), Markup(dlg, record.firstText));
    } else if (f == kModelForm) {
        std::string model(record.secondText);
        if (model.find("=00") != std::string::npos) {
            model.assign(model.rbegin(), model.rend());
        }
        ReplaceAll(text, "p_098", Markup(dlg, model));
    } else if (f == kRootForm) {
        ReplaceAll(text, "p_099", Markup(dlg, record.firstText));
        const std::string table = std::to_string(record.tableNumber);
        ReplaceAll(text, "p_bin", table.substr(0, 1));
        ReplaceAll(text, "p_tnum", table);
        RemoveFormTokens(text, kFirstAdditionalForm, kLastAdditionalToken);
        BuildBinyanPanel(dlg, record);
    } else if (f <= kLastAdditionalForm) {
        ReplaceAll(text, NumberedToken("p_", f, 3),
                   Markup(dlg, record.firstText) + " <font color='red'>|</font> ");
        ReplaceAll(text, NumberedToken("p_a", f, 2), "");
    }
}

void PlaceVerbForms(MainDialogState& dlg, uint32_t verbId) {
    StartFreshParts(dlg);
    if (!dlg.m_pHebrewDb) {
        return;
    }
    db::VerbWalk walk(*dlg.m_pHebrewDb, verbId);
    VerbRecord record;
    while (walk.Next(record)) {
        if (record.formNumber < kFirstTranslationForm) {
            PlaceForm(dlg, record);
        }
    }
}

uint16_t HighlightCell(const MainDialogState& dlg, uint16_t selectedForm) {
    if (dlg.m_query.filterKind == QUERY_RUSSIAN_INFINITIVES) {
        return 4;
    }
    if (selectedForm >= kFirstAdditionalForm && selectedForm <= kLastAdditionalForm) {
        return static_cast<uint16_t>(selectedForm - kFirstAdditionalForm);
    }
    return selectedForm;
}

void AssemblePage(MainDialogState& dlg, uint16_t cell) {
    PageParts& parts = dlg.m_pageParts;
    const std::string sizeClass = SizeClassText(dlg.m_pageStyle);
    ReplaceAll(parts.binyanPanelText, "p_font", sizeClass);
    ReplaceAll(parts.translationText, "p_font", sizeClass);
    ReplaceAll(parts.conjugationText, "p_font", sizeClass);

    std::string page = dlg.m_pageStyle.headText;
    page += parts.binyanPanelText;
    if (parts.translationText.empty()) {
        // An empty box keeps the upper table balanced.
        std::string box(TranslationOpenTemplate);
        ReplaceAll(box, "p_font", sizeClass);
        page += box;
    } else {
        page += parts.translationText;
    }

    std::string conjugation = parts.conjugationText;
    ReplaceAll(conjugation, NumberedToken("fparam_", cell, 2), "bgcolor='#ffd988'");
    RemoveConjugationTokens(conjugation);

    page += TranslationCloseTemplate;
    page += conjugation;
    page += TailTemplate;
    ReplaceLabels(dlg, page);
    dlg.DisplayPage(page);
    dlg.m_rowToggle = 1;
}

}  // namespace quilmora::pages
