/*
 * Builds the panel by editing an HTML template as a string. The shown verb's row is highlighted
 * and linked first; then a scan of the root records collects one relative per binyan, and the
 * other rows get their links. In each row the link has to go in before ReplaceAll turns the token
 * into the name, because the token is what marks the place.
 */
#include "pages/BinyanPanel.h"

#include "core/Globals.h"
#include "db/Forms.h"
#include "pages/BinyanPanelTexts.h"
#include "pages/TextTokens.h"

namespace quilmora::pages {

namespace {

// How many root entries ahead the scan asks for records, which lie all over the pool.
constexpr uint32_t kReadAhead = 16;

std::string BinyanToken(unsigned binyan) {
    return NumberedToken("p_", binyan, 1);
}

bool IsPanelBinyan(unsigned binyan) {
    return binyan >= 1 && binyan <= 7;
}

std::string LinkStart(const VerbRecord& target, std::string_view end) {
    std::string link(kBinyanLinkStart);
    link += std::to_string(target.tableNumber);
    link += ':';
    link += std::to_string(target.verbId);
    link += end;
    return link;
}

// Puts the link around the token's first occurrence (each token stands once in the panel).
void LinkToken(std::string& panel, const std::string& token, const std::string& linkStart) {
    const size_t pos = panel.find(token);
    if (pos == std::string::npos) {
        return;
    }
    // The closing part goes in first: an insertion behind the token leaves pos valid for the
    // start.
    panel.insert(pos + token.size(), kBinyanLinkClose);
    panel.insert(pos, linkStart);
}

// Finds the row by counting tr tags: for row 3 the search starts at 0, then twice resumes 3
// characters past the last hit. Too few tags leave the panel unchanged; row must be at least 1.
void HighlightRow(std::string& panel, unsigned row) {
    size_t pos = std::string::npos;
    for (unsigned n = 0; n < row; ++n) {
        pos = panel.find("<tr", pos == std::string::npos ? 0 : pos + 3);
        if (pos == std::string::npos) {
            return;
        }
    }
    panel.insert(pos + 3, kHighlightedRowAttribute);
}

}  // namespace

std::string PlainBinyanPanel() {
    std::string panel(BinyanPanelTemplate);
    for (unsigned k = 1; k <= 7; ++k) {
        ReplaceAll(panel, BinyanToken(k), BinyanNames[k - 1]);
    }
    return panel;
}

void BuildBinyanPanel(ProgramData& data, const VerbRecord& root) {
    std::string& panel = data.m_pageParts.binyanPanelText;
    panel = BinyanPanelTemplate;
    const uint8_t b = BinyanOfTable(root.tableNumber);
    data.m_query.currentBinyan = b;
    data.m_query.currentTable = root.tableNumber;
    // Links are made in Hebrew input mode only; in the others the names stay plain.
    const bool links = InputMode.load() == INPUT_HEBREW;
    if (IsPanelBinyan(b)) {
        const std::string token = BinyanToken(b);
        HighlightRow(panel, b);
        if (links) {
            LinkToken(panel, token, LinkStart(root, kOwnBinyanLinkEnd));
        }
        ReplaceAll(panel, token, BinyanNames[b - 1u]);
    }
    BinyanRelatives relatives{};
    CollectSameRootVerbs(data, root, relatives);
    for (unsigned k = 1; k <= 7; ++k) {
        // A verb of another table can share binyan b; its slot is passed over, as that row already
        // belongs to the shown verb.
        if (k == b) {
            continue;
        }
        const std::string token = BinyanToken(k);
        const VerbRecord& relative = relatives[k - 1];
        if (relative.length != 0 && links) {
            LinkToken(panel, token, LinkStart(relative, kRelativeLinkEnd));
        }
        ReplaceAll(panel, token, BinyanNames[k - 1]);
    }
}

void CollectSameRootVerbs(const ProgramData& data, const VerbRecord& root,
                          BinyanRelatives& relatives) {
    if (!data.m_pHebrewDb) {
        return;
    }
    const HebrewDb& db = *data.m_pHebrewDb;
    const auto first = db.FindFormEntry(kRootForm);
    if (!first) {
        return;
    }
    const uint32_t count = db.FormEntryCount();
    // The scan relies on the entries of one form standing together in the index: the first other
    // form ends it.
    for (uint32_t i = first->index; i < count && db.FormEntryForm(i) == kRootForm; ++i) {
        db.PrefetchRecord(db.FormEntryPosition(i + kReadAhead));
        // Only the records whose root key (second text) is the root's, byte for byte, are
        // decoded whole; the rest are turned down on their first bytes.
        VerbRecord record;
        if (!db.ReadVerbRecordMatching(db.FormEntryPosition(i), root.secondText,
                                       HebrewDb::TextMatch::Whole, record) ||
            record.tableNumber == root.tableNumber) {
            continue;
        }
        const uint8_t d = BinyanOfTable(record.tableNumber);
        // Guards the index: only 1 to 7 have a slot, and d = 0 would reach outside the array.
        if (IsPanelBinyan(d)) {
            relatives[d - 1u] = record;
        }
    }
}

}  // namespace quilmora::pages
