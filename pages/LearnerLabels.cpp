/*
 * Walks a fixed table of Hebrew labels and, for each one, edits the conjugation HTML in place
 * through ReplaceAll, setting a small gray English or Russian word beside the matching cells. The
 * table spells the labels as numeric character references, so they match only where the text
 * spells them the same way. The words of both languages pass through Html, which keeps the
 * inserted text 7-bit. Run it once per text: a second run would find the row labels again and add
 * their words twice.
 */
#include "pages/LearnerLabels.h"

#include <array>
#include <string_view>

#include "core/Ids.h"
#include "pages/TextTokens.h"
#include "text/CodePage.h"

namespace quilmora::pages {

namespace {

// Decides which markup around the label is matched and where the word goes: after a space in a
// header cell, after a line break under a row label.
enum class LabelKind { TenseHeader, RowLabel };

struct LearnerLabel {
    LabelKind kind;
    std::string_view hebrew;  // as the conjugation template writes it
    std::string_view english;
    std::string_view russian;  // UTF-8
};

// Every label of the forms table once; a label that stands twice (אתה in the pronoun column
// and beside the imperative) gets its word in both places.
constexpr std::array<LearnerLabel, 18> kLabels = {{
    {LabelKind::TenseHeader, "&#1492;&#1493;&#1493;&#1492;", "Present", "Настоящее"},
    {LabelKind::TenseHeader, "&#1506;&#1514;&#1497;&#1491;", "Future", "Будущее"},
    {LabelKind::TenseHeader, "&#1506;&#1489;&#1512;", "Past", "Прошедшее"},
    {LabelKind::TenseHeader, "&#1510;&#1497;&#1493;&#1493;&#1497;", "Imperative", "Повелительное"},
    {LabelKind::RowLabel, "&#1497;&#1495;&#1497;&#1491;", "m. sg.", "м. ед."},
    {LabelKind::RowLabel, "&#1497;&#1495;&#1497;&#1491;&#1492;", "f. sg.", "ж. ед."},
    {LabelKind::RowLabel, "&#1512;&#1489;&#1497;&#1501;", "m. pl.", "м. мн."},
    {LabelKind::RowLabel, "&#1512;&#1489;&#1493;&#1514;", "f. pl.", "ж. мн."},
    {LabelKind::RowLabel, "&#1488;&#1504;&#1497;", "I", "я"},
    {LabelKind::RowLabel, "&#1488;&#1514;&#1492;", "you (m.)", "ты (м.)"},
    {LabelKind::RowLabel, "&#1488;&#1514;", "you (f.)", "ты (ж.)"},
    {LabelKind::RowLabel, "&#1492;&#1493;&#1488;", "he", "он"},
    {LabelKind::RowLabel, "&#1492;&#1497;&#1488;", "she", "она"},
    {LabelKind::RowLabel, "&#1488;&#1504;&#1495;&#1504;&#1493;", "we", "мы"},
    {LabelKind::RowLabel, "&#1488;&#1514;&#1501;/&#1503;", "you (pl.)", "вы"},
    {LabelKind::RowLabel, "&#1492;&#1501;/&#1503;", "they", "они"},
    {LabelKind::RowLabel, "&#1488;&#1514;&#1503;", "you (f. pl.)", "вы (ж.)"},
    {LabelKind::RowLabel, "&#1488;&#1514;&#1503;/&#1492;&#1503;", "you, they (f.)", "вы, они (ж.)"},
}};

constexpr std::string_view kSpanOpen = "<span style=\"color: #808080; font-size: 75%;\">";
constexpr std::string_view kSpanClose = "</span>";

// A UTF-8 text as 7-bit HTML.
std::string Html(std::string_view utf8) {
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        // NextUtf8 moves pos forward; the loop has no other step. The letter я (U+044F) comes out
        // as &#1103;, while spaces and dots stay as they are.
        const char32_t c = text::NextUtf8(utf8, pos);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
        }
    }
    return out;
}

}  // namespace

void AddLearnerLabels(std::string& conjugation, uint32_t language) {
    if (language != UI_ENGLISH && language != UI_RUSSIAN) {
        return;
    }
    for (const LearnerLabel& label : kLabels) {
        const std::string word =
            std::string(kSpanOpen) +
            (language == UI_RUSSIAN ? Html(label.russian) : Html(label.english)) +
            std::string(kSpanClose);
        if (label.kind == LabelKind::TenseHeader) {
            const std::string cell = std::string(label.hebrew) + "</th>";
            ReplaceAll(conjugation, cell, std::string(label.hebrew) + " " + word + "</th>");
        } else {
            // The whole bold element is matched because some labels begin with another: the
            // references for "m. sg." are a prefix of those for "f. sg.", and only the closing tag
            // tells them apart.
            const std::string cell = "<b>" + std::string(label.hebrew) + "</b>";
            ReplaceAll(conjugation, cell, cell + "<br>" + word);
        }
    }
}

}  // namespace quilmora::pages
