/*
 * Turns UTF-8 arguments into entries whose texts are already code page bytes; the one-line makers
 * leave the source place empty, so a refusal of such an entry is reported under <dictionary>.
 */
#include "tools/mkdb/Dictionary.h"

#include "text/CodePage.h"

namespace quilmora::mkdb {

std::string SourceError::ToString() const {
    std::string text = file;
    if (line > 0) {
        text += ":" + std::to_string(line);
    }
    return text + ": " + message;
}

bool HoldsHebrew(std::string_view utf8) {
    // The loop has no step of its own because NextUtf8 moves pos past the character it reads.
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t c = text::NextUtf8(utf8, pos);
        if (c >= 0x0590 && c <= 0x05FF) {
            return true;
        }
    }
    return false;
}

std::string Hebrew(std::string_view utf8) {
    return text::FromUtf8Lossy(utf8, text::kHebrewCodePage, utf8.size());
}

std::string Russian(std::string_view utf8) {
    return text::FromUtf8Lossy(utf8, text::kRussianCodePage, utf8.size());
}

VerbEntry Verb(uint32_t verbId, uint16_t formNumber, uint32_t tableNumber,
               std::string_view pageText, std::string_view listWord, std::string_view russianText,
               std::string_view fourthText) {
    VerbEntry e;
    e.verbId = verbId;
    e.formNumber = formNumber;
    e.tableNumber = tableNumber;
    e.pageText = Hebrew(pageText);
    e.listWord = Hebrew(listWord);
    e.russianText = Russian(russianText);
    // One Hebrew character is enough to choose 1255 for the whole text; an empty or purely ASCII
    // text goes through 1251.
    e.fourthText = HoldsHebrew(fourthText) ? Hebrew(fourthText) : Russian(fourthText);
    return e;
}

GroupRow Row(uint32_t groupNumber, uint32_t hebrewVerbId, uint16_t rowFlag,
             std::string_view russianText, std::string_view hebrewText) {
    GroupRow r;
    r.groupNumber = groupNumber;
    r.hebrewVerbId = hebrewVerbId;
    r.rowFlag = rowFlag;
    r.russianText = Russian(russianText);
    r.hebrewText = Hebrew(hebrewText);
    return r;
}

SearchWord Word(uint32_t wordKey, uint16_t form, uint16_t listedRowsFlag, std::string_view text) {
    SearchWord w;
    w.wordKey = wordKey;
    w.form = form;
    w.listedRowsFlag = listedRowsFlag;
    w.text = Russian(text);
    return w;
}

}  // namespace quilmora::mkdb
