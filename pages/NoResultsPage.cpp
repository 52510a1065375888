/*
 * Wraps one fixed message in a minimal HTML body, choosing text and code page by the interface
 * language; only the English interface bypasses MarkupWord.
 */
#include "pages/NoResultsPage.h"

#include <string_view>

#include "pages/MarkupWord.h"

namespace quilmora::pages {

namespace {

constexpr std::string_view kEnglishMessage = "No items found by your request";
// По вашему запросу ничего не найдено
constexpr std::string_view kRussianMessage =
    "\xCF\xEE \xE2\xE0\xF8\xE5\xEC\xF3 \xE7\xE0\xEF\xF0\xEE\xF1\xF3 "
    "\xED\xE8\xF7\xE5\xE3\xEE \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED\xEE";
constexpr std::string_view kPageStart = "<body><br><br><br><center><b>";
constexpr std::string_view kPageEnd = "</b></center></body>";

}  // namespace

std::string NoResultsPage(const ProgramData& data) {
    std::string page(kPageStart);
    if (data.m_nUiLanguage == UI_ENGLISH) {
        page += kEnglishMessage;
    } else if (data.m_nUiLanguage == UI_RUSSIAN) {
        // MarkupWord expects code-page bytes, so the message is stored in 1251: 0xCF becomes
        // &#1055;. It must not contain 0xD0 or 0xCE, which MarkupWord takes as colour markers.
        page += MarkupWord(data.m_pageStyle, 1251, kRussianMessage);
    } else {
        page += MarkupWord(data.m_pageStyle, 1255, kEnglishMessage);
    }
    page += kPageEnd;
    return page;
}

}  // namespace quilmora::pages
