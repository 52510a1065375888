/*
 * Builds the HTML page of a verb and hands it to the page host. BuildVerbPage resets the parts
 * kept in ProgramData, then takes one of two paths: a Hebrew entry leads to its verb, whose forms
 * and translations are gathered in one walk, while a Russian or English entry first yields word
 * rows, the first of which chooses the verb to conjugate. Forms replace their tokens in the
 * conjugation text, and AssemblePage joins the parts. Both paths end there even when a lookup
 * fails, so an unfilled page is shown.
 */
#include "pages/VerbPage.h"

#include <optional>
#include <string>

#include "core/Globals.h"
#include "core/WordLists.h"
#include "db/Forms.h"
#include "db/Walk.h"
#include "pages/BinyanPanel.h"
#include "pages/LearnerLabels.h"
#include "pages/MarkupWord.h"
#include "pages/TextTokens.h"
#include "pages/Transcription.h"
#include "pages/TranslationPanel.h"
#include "pages/TranslationTexts.h"
#include "pages/VerbPageTexts.h"

namespace quilmora::pages {

using core::INPUT_ENGLISH;
using core::INPUT_RUSSIAN;
using core::InputMode;
using core::IsWordInput;
using core::PageHost;
using core::PageParts;
using core::ProgramData;
using core::QUERY_RUSSIAN_INFINITIVES;
using core::SearchWordsFor;
using core::ShownPage;
using core::UI_HEBREW;
using core::UI_RUSSIAN;
using core::WordGroupsFor;
using db::kAdditionalFormOffset;
using db::kFirstTranslationForm;
using db::kInfinitiveForm;
using db::kModelForm;
using db::kRootForm;
using db::RuSearchDb;
using db::RussianDb;
using db::RussianRecord;
using db::SearchEntry;
using db::VerbRecord;

namespace {

constexpr uint16_t kFirstAdditionalForm = kAdditionalFormOffset;
constexpr uint16_t kLastAdditionalForm = kModelForm - 1;
// The template's additional tokens end at p_084, so additional forms from 85 up find nothing to
// replace.
constexpr uint16_t kLastAdditionalToken = 84;
// A cell number that no slot of the template carries.
constexpr uint16_t kNoCell = kModelForm;

// Leaves the translation text alone, because PlaceVerbForms calls this after the word rows have
// been collected.
void StartFreshParts(ProgramData& data) {
    data.m_pageParts.conjugationText = ConjugationTemplate;
    data.m_pageParts.binyanPanelText = PlainBinyanPanel();
}

std::string Markup(const ProgramData& data, std::string_view text) {
    return MarkupWord(data.m_pageStyle, 1255, text);
}

// The form's transcription line when the learner asked for it; Cyrillic for the Russian
// interface, Latin for the others.
std::string Spoken(const ProgramData& data, const VerbRecord& record) {
    if (!data.m_bShowTranscription) {
        return {};
    }
    return TranscriptionLine(record.fourthText, data.m_nUiLanguage == UI_RUSSIAN);
}

// Russian or English input: the word's header row and selectable rows; the verb of the
// first row.
std::optional<uint32_t> CollectWordRows(ProgramData& data, const SearchEntry& entry,
                                        const RussianDb* groups, WordLanguage language) {
    // Rounds the key down to the start of its group: 12345 becomes 12000.
    const uint32_t group = entry.wordKey / 1000 * 1000;
    if (groups == nullptr) {
        AddWordHeader(data, entry.Text(), language);
        return std::nullopt;
    }
    db::GroupWalk walk(*groups, group);
    RussianRecord record;
    if (!walk.Next(record)) {
        // No record to head the panel: the word is known only by its search text.
        AddWordHeader(data, entry.Text(), language);
        return std::nullopt;
    }
    // The group's first record just heads the panel: it is not tested for its row flag and does
    // not supply the verb id.
    AddWordRow(data, record, language);
    std::optional<uint32_t> verbId;
    while (walk.Next(record)) {
        if (entry.listedRowsFlag != 0 && record.rowFlag == 0) {
            continue;
        }
        AddWordRow(data, record, language);
        // Keeps the verb of the row numbered 0, the one shaded as chosen. It stays empty when the
        // group has no record after the heading or the flags skip them all.
        if (!verbId) {
            verbId = record.hebrewVerbId;
        }
    }
    return verbId;
}

void BuildHebrewPage(ProgramData& data, PageHost& host, uint32_t entry) {
    VerbRecord selected;
    // Without a database or a readable record the page is still assembled: its unfilled tokens are
    // removed and kNoCell highlights nothing.
    if (!data.m_pHebrewDb || !data.m_pHebrewDb->ReadVerbRecord(entry, selected)) {
        AssemblePage(data, host, kNoCell);
        return;
    }
    // The entry names a single record; its verbId widens the page to the whole verb, and its form
    // number decides the highlighted cell at the end.
    db::VerbWalk walk(*data.m_pHebrewDb, selected.verbId);
    VerbRecord record;
    // Every translation record carries the verb's English senses whole: one gives them all.
    bool englishDone = false;
    while (walk.Next(record)) {
        if (record.formNumber >= kFirstTranslationForm) {
            if (!data.m_pageStyle.englishTranslations) {
                AddVerbTranslationRow(data, record);
            } else if (!englishDone) {
                AddEnglishTranslationRows(data, record);
                englishDone = true;
            }
        } else {
            PlaceForm(data, record);
        }
    }
    AssemblePage(data, host, HighlightCell(data, selected.formNumber));
}

void BuildWordPage(ProgramData& data, PageHost& host, uint32_t entry, uint16_t mode) {
    const RuSearchDb* words = SearchWordsFor(data, mode);
    const WordLanguage language =
        mode == INPUT_ENGLISH ? WordLanguage::English : WordLanguage::Russian;
    SearchEntry search;
    if (words == nullptr || !words->CopySearchEntry(entry, search)) {
        // Adding a header normally resets the row count, but this path adds none. Without these
        // two lines the kept values would still describe the previous word.
        data.m_pageParts.translationRowCount = 0;
        data.m_pageParts.keptHighlightForm = kNoCell;
        AssemblePage(data, host, kNoCell);
        return;
    }
    const std::optional<uint32_t> verbId =
        CollectWordRows(data, search, WordGroupsFor(data, mode), language);
    uint16_t cell = kNoCell;
    if (verbId) {
        PlaceVerbForms(data, *verbId);
        cell = HighlightCell(data, search.form);
    }
    data.m_pageParts.keptHighlightForm = cell;
    AssemblePage(data, host, cell);
}

// Runs on the joined page, since the section images stand in different parts: img/vcf in the
// conjugation template, img/trn in the translation box.
void ReplaceLabels(const ProgramData& data, std::string& page) {
    const uint32_t language = data.m_nUiLanguage;
    for (unsigned i = 0; i < 8; ++i) {
        const std::string token = NumberedToken("i_", i, 1);
        // Languages count from 1, so 1 to 3 index PageLabels at 0 to 2; any other value just
        // removes the tokens.
        if (language < 1 || language > PageLabels.size()) {
            ReplaceAll(page, token, "");
            continue;
        }
        const PageLabelSet& set = PageLabels[language - 1];
        if (set.codePage == 0) {
            ReplaceAll(page, token, set.texts[i]);
        } else {
            ReplaceAll(page, token, MarkupWord(data.m_pageStyle, set.codePage, set.texts[i]));
        }
    }
    // The section images are drawn in each interface language: img/*_e.png is English,
    // *_r.png Russian, *_h.png Hebrew.
    const char* suffix = language == UI_RUSSIAN ? "_r.png" : language == UI_HEBREW ? "_h.png" : "";
    // The templates already name the English images, so English needs no replacement.
    if (*suffix != '\0') {
        for (const char* image : {"img/vcf", "img/trn", "img/bin"}) {
            ReplaceAll(page, std::string(image) + "_e.png", std::string(image) + suffix);
        }
    }
}

}  // namespace

std::string MakeHeadText(std::string_view fontToken) {
    std::string head(HeadTemplate);
    ReplaceAll(head, "p_font", fontToken);
    return head;
}

void BuildVerbPage(ProgramData& data, PageHost& host, uint32_t entry) {
    // The mode is read once and passed down, so a change during the build cannot switch the word
    // lists halfway.
    BuildVerbPage(data, host, entry, InputMode.load());
}

void BuildVerbPage(ProgramData& data, PageHost& host, uint32_t entry, uint16_t inputMode) {
    const ShownPage page{ShownPage::Kind::Entry, entry, inputMode};
    // This refers to the stored page, so the comparison has to come before the assignment below;
    // afterwards both would be equal and the row link would never be cleared. Rebuilding the same
    // entry in the same mode keeps the link.
    const ShownPage& shown = data.m_shownPage;
    if (shown.kind != page.kind || shown.entry != page.entry || shown.inputMode != page.inputMode) {
        // A row choice replayed onto another entry's page would mix two verbs in one page.
        data.m_savedRowLink.clear();
    }
    data.m_shownPage = page;
    // Must be empty before rows are added, since an empty text is what makes the first row open
    // the box.
    data.m_pageParts.translationText.clear();
    StartFreshParts(data);
    if (IsWordInput(inputMode)) {
        BuildWordPage(data, host, entry, inputMode);
    } else {
        BuildHebrewPage(data, host, entry);
    }
    // The body was replaced but the document keeps its scroll: a new entry's page starts
    // at its top, so its labels and first rows are never cut off.
    host.RunPageScript(std::string(kPageTopScript));
}

// The order of records matters. The infinitive discards forms placed before it, and the root
// removes the additional tokens still unfilled, so additional forms have to come between the two.
// A repeated number other than the infinitive's finds its token already replaced and leaves the
// text unchanged.
void PlaceForm(ProgramData& data, const VerbRecord& record) {
    const uint16_t f = record.formNumber;
    std::string& text = data.m_pageParts.conjugationText;
    if (f == kInfinitiveForm) {
        text = ConjugationTemplate;
        ReplaceAll(text, "p_000", Markup(data, record.firstText) + Spoken(data, record));
    } else if (f < kFirstAdditionalForm) {
        ReplaceAll(text, NumberedToken("p_", f, 3),
                   Markup(data, record.firstText) + Spoken(data, record));
    } else if (f == kModelForm) {
        std::string model(record.secondText);
        // The whole string is reversed byte by byte: "ab=00" becomes "00=ba".
        if (model.find("=00") != std::string::npos) {
            model.assign(model.rbegin(), model.rend());
        }
        ReplaceAll(text, "p_098", Markup(data, model));
    } else if (f == kRootForm) {
        ReplaceAll(text, "p_099", Markup(data, record.firstText));
        const std::string table = std::to_string(record.tableNumber);
        // The binyan cell gets the first digit of the table number: table 312 shows 3 there and
        // 312 in the table cell.
        ReplaceAll(text, "p_bin", table.substr(0, 1));
        ReplaceAll(text, "p_tnum", table);
        RemoveFormTokens(text, kFirstAdditionalForm, kLastAdditionalToken);
        BuildBinyanPanel(data, record);
    } else if (f <= kLastAdditionalForm) {
        // The template sets the additional tokens around the base form, as in p_071p_021p_a71:
        // form 71 stands before form 21, divided by the red bar, and its transcription follows
        // that of form 21.
        ReplaceAll(text, NumberedToken("p_", f, 3),
                   Markup(data, record.firstText) + " <font color='red'>|</font> ");
        ReplaceAll(
            text, NumberedToken("p_a", f, 2),
            data.m_bShowTranscription
                ? AdditionalTranscription(record.fourthText, data.m_nUiLanguage == UI_RUSSIAN)
                : std::string());
    }
}

void PlaceVerbForms(ProgramData& data, uint32_t verbId) {
    StartFreshParts(data);
    if (!data.m_pHebrewDb) {
        return;
    }
    db::VerbWalk walk(*data.m_pHebrewDb, verbId);
    VerbRecord record;
    while (walk.Next(record)) {
        if (record.formNumber < kFirstTranslationForm) {
            PlaceForm(data, record);
        }
    }
}

uint16_t HighlightCell(const ProgramData& data, uint16_t selectedForm) {
    // Tested first, so the filter overrides the selected form, an additional one included.
    if (data.m_query.filterKind == QUERY_RUSSIAN_INFINITIVES) {
        return 4;
    }
    if (selectedForm >= kFirstAdditionalForm && selectedForm <= kLastAdditionalForm) {
        // Form 71 gives 21, the slot of the cell that both forms share.
        return static_cast<uint16_t>(selectedForm - kFirstAdditionalForm);
    }
    return selectedForm;
}

void AssemblePage(ProgramData& data, PageHost& host, uint16_t cell) {
    PageParts& parts = data.m_pageParts;
    const std::string sizeClass = SizeClassText(data.m_pageStyle);
    // Fills the kept parts themselves, not copies: once the token is gone, assembling the same
    // parts again keeps this size class.
    ReplaceAll(parts.binyanPanelText, "p_font", sizeClass);
    ReplaceAll(parts.translationText, "p_font", sizeClass);
    ReplaceAll(parts.conjugationText, "p_font", sizeClass);

    std::string page = data.m_pageStyle.headText;
    page += parts.binyanPanelText;
    if (parts.translationText.empty()) {
        // An empty box keeps the upper table balanced.
        std::string box(TranslationOpenTemplate);
        // This box comes straight from the template, so its size class is not filled in yet.
        ReplaceAll(box, "p_font", sizeClass);
        page += box;
    } else {
        page += parts.translationText;
    }

    std::string conjugation = parts.conjugationText;
    // Has to come before the removal below, which deletes the remaining slots. For cell 21,
    // fparam_21 turns into a background colour inside its start tag; kNoCell matches no slot.
    ReplaceAll(conjugation, NumberedToken("fparam_", cell, 2), "bgcolor='#ffd988'");
    RemoveConjugationTokens(conjugation);
    if (data.m_bShowTranscription) {
        AddLearnerLabels(conjugation, data.m_nUiLanguage);
    }

    // Closes the box and the upper table opened by the head, whether the box is filled or empty.
    // The kept translation text stays unclosed and can take more rows.
    page += TranslationCloseTemplate;
    page += conjugation;
    page += TailTemplate;
    ReplaceLabels(data, page);
    host.DisplayPage(page);
    // The shading of the next page's rows counts on starting from 1.
    data.m_rowToggle = 1;
}

}  // namespace quilmora::pages
