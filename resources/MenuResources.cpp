/*
 * Keeps the menu structure and its wording in separate constant tables and hands out read-only
 * views of them. The structure tables give position, kind, command id and starting mark; the text
 * tables give English, Russian and Hebrew wording for the same positions. MenuTextFor turns one
 * wording record into bytes for a chosen language, together with the code page needed to read them
 * back. The two sides are joined only by path and id, so an item moved or inserted in the menu
 * must be moved in the texts as well. Nothing here changes at run time, so the functions can be
 * called in any order.
 */
#include "resources/MenuResources.h"

#include "text/CodePage.h"

namespace quilmora::resources {

using core::ID_COPY_PAGE_TEXT;
using core::ID_ENGLISH_INPUT;
using core::ID_HEBREW_KEYBOARD;
using core::ID_HISTORY_BACK;
using core::ID_HISTORY_FORWARD;
using core::ID_PRINT_PAGE;
using core::ID_SAVE_PAGE;
using core::ID_SHOW_TRANSCRIPTION;
using core::ID_TRANSLATIONS_ENGLISH;
using core::ID_TRANSLATIONS_RUSSIAN;
using core::ID_ZOOM;

namespace {

using K = MenuItemKind;

// A parent comes before its children, and the indexes of one level run without gaps. Separators
// take an index too: the one at {3, 3} is why Updates is {3, 4} and not {3, 3}. Each run of Radio
// items starts with exactly one mark, for example Arial among the four fonts, while both Check
// items start unmarked. Inserting an item shifts the later paths on its level, and the matching
// paths in kTexts have to shift with them.
constexpr MenuResourceItem kMenu130[] = {
    {{0, -1, -1}, K::Submenu, 0, "Options", false},
    {{0, 0, -1}, K::Submenu, 0, "Input Language", false},
    {{0, 0, 0}, K::Radio, 134, "Hebrew", true},
    {{0, 0, 1}, K::Radio, 174, "Russian", false},
    {{0, 0, 2}, K::Radio, ID_ENGLISH_INPUT, "English", false},
    {{0, 1, -1}, K::Submenu, 0, "Font", false},
    {{0, 1, 0}, K::Radio, 137, "Arial", true},
    {{0, 1, 1}, K::Radio, 138, "Times New Roman", false},
    {{0, 1, 2}, K::Radio, 139, "David", false},
    {{0, 1, 3}, K::Radio, 140, "Miriam", false},
    {{0, 2, -1}, K::Submenu, 0, "Dialog Language", false},
    {{0, 2, 0}, K::Radio, 142, "English", true},
    {{0, 2, 1}, K::Radio, 143, "Russian", false},
    {{0, 2, 2}, K::Radio, 144, "Hebrew", false},
    {{0, 3, -1}, K::Submenu, 0, "Translations", false},
    {{0, 3, 0}, K::Radio, ID_TRANSLATIONS_RUSSIAN, "Russian", true},
    {{0, 3, 1}, K::Radio, ID_TRANSLATIONS_ENGLISH, "English", false},
    {{0, 4, -1}, K::Check, 175, "Left Aligned List", false},
    {{0, 5, -1}, K::Submenu, 0, "Dialog Window", false},
    {{0, 5, 0}, K::Command, ID_ZOOM, "Zoom In", false},
    {{0, 6, -1}, K::Check, ID_SHOW_TRANSCRIPTION, "Show Transcription", false},
    {{0, 7, -1}, K::Command, ID_HEBREW_KEYBOARD, "Hebrew Keyboard...", false},
    {{0, 8, -1}, K::Command, 131, "Exit", false},
    {{1, -1, -1}, K::Submenu, 0, "Search", false},
    {{1, 0, -1}, K::Radio, 146, "All Forms", true},
    {{1, 1, -1}, K::Radio, 145, "Root", false},
    {{1, 2, -1}, K::Radio, 141, "Infinitive", false},
    {{1, 3, -1}, K::Radio, 147, "Present", false},
    {{1, 4, -1}, K::Radio, 148, "Past", false},
    {{1, 5, -1}, K::Radio, 172, "Russian Infinitive", false},
    {{2, -1, -1}, K::Submenu, 0, "Verbs/Tables", false},
    {{2, 0, -1}, K::Radio, 149, "Alphabetical", true},
    {{2, 1, -1}, K::Radio, 150, "Current Binyan", false},
    {{2, 2, -1}, K::Radio, 59397, "By Number", false},
    {{2, 3, -1}, K::Radio, 152, "One Table", false},
    {{2, 4, -1}, K::Radio, 164, "One Binyan", false},
    {{3, -1, -1}, K::Submenu, 0, "Help", false},
    {{3, 0, -1}, K::Command, 156, "English Guide", false},
    {{3, 1, -1}, K::Command, 157, "Russian Guide", false},
    {{3, 2, -1}, K::Command, 132, "Hebrew Guide", false},
    {{3, 3, -1}, K::Separator, 0, "", false},
    {{3, 4, -1}, K::Command, 32771, "Updates", false},
    {{3, 5, -1}, K::Separator, 0, "", false},
    {{3, 6, -1}, K::Command, 159, "About", false},
    {{4, -1, -1}, K::Submenu, 0, "Page", false},
    {{4, 0, -1}, K::Command, ID_HISTORY_BACK, "Back", false},
    {{4, 1, -1}, K::Command, ID_HISTORY_FORWARD, "Forward", false},
    {{4, 2, -1}, K::Separator, 0, "", false},
    {{4, 3, -1}, K::Command, ID_PRINT_PAGE, "Print...", false},
    {{4, 4, -1}, K::Command, ID_SAVE_PAGE, "Save Page As...", false},
};

// The outer COPY entry only holds the popup; its one child is what the user sees. Neither has a
// record in kTexts, so the wording is the same in all three interface languages.
constexpr MenuResourceItem kMenu173[] = {
    {{0, -1, -1}, K::Submenu, 0, "COPY", false},
    {{0, 0, -1}, K::Command, ID_COPY_PAGE_TEXT, "C&opy\tCtrl+C", false},
};

// Submenus all have id 0, so an id could not tell them apart and they are found by path. Entries
// found by command still carry their true path, which must agree with kMenu130 as well. The four
// font names and the separators have no record and keep the text of the resource. A tab divides
// the caption from the shortcut, as in "Exit\tAlt+F4", and has to be kept in each language.
constexpr MenuText kTexts[] = {
    {{0, -1, -1}, false, 0, "Options", "Настройки", "אפשרויות"},
    {{0, 0, -1}, false, 0, "Input Language", "Язык ввода", "שפת קלט"},
    {{0, 0, 0}, false, 134, "Hebrew", "Иврит", "עברית"},
    {{0, 0, 1}, false, 174, "Russian", "Русский", "רוסי"},
    {{0, 0, 2}, false, ID_ENGLISH_INPUT, "English", "Английский", "אנגלית"},
    {{0, 1, -1}, false, 0, "Font", "Шрифт", "גופן"},
    {{0, 2, -1}, false, 0, "Dialog Language", "Язык интерфейса", "שפת דיאלוג"},
    {{0, 2, 0}, false, 142, "English", "Английский", "אנגלית"},
    {{0, 2, 1}, false, 143, "Russian", "Русский", "רוסי"},
    {{0, 2, 2}, false, 144, "Hebrew", "Иврит", "עברית"},
    {{0, 3, -1}, false, 0, "Translations", "Переводы", "תרגומים"},
    {{0, 3, 0}, false, ID_TRANSLATIONS_RUSSIAN, "Russian", "Русский", "רוסית"},
    {{0, 3, 1}, false, ID_TRANSLATIONS_ENGLISH, "English", "Английский", "אנגלית"},
    {{0, 4, -1}, false, 175, "Left Aligned List", "Список по левому краю", "רשימה מסודרת משמאל"},
    {{0, 5, -1}, false, 0, "Dialog Window", "Окно программы", "Dialog Window"},
    {{0, 6, -1},
     true,
     ID_SHOW_TRANSCRIPTION,
     "Show Transcription",
     "Показывать транскрипцию",
     "הצג תעתיק"},
    {{0, 7, -1},
     true,
     ID_HEBREW_KEYBOARD,
     "Hebrew Keyboard...",
     "Клавиатура иврита...",
     "מקלדת עברית..."},
    {{0, 8, -1}, true, 131, "Exit\tAlt+F4", "Выход\tAlt+F4", "יציאה\tAlt+F4"},
    {{1, -1, -1}, false, 0, "Search", "Поиск", "חיפוש"},
    {{1, 0, -1}, false, 146, "All Forms", "По всем формам", "כל הטפסים"},
    {{1, 1, -1},
     false,
     145,
     "According to Root of Quilmora",
     "По корню ивритских глаголов",
     "על פי שורש של מילה עברית"},
    {{1, 2, -1},
     false,
     141,
     "According to Infinitive of Quilmora",
     "По инфинитиву ивритских глаголов",
     "על פי שם פועל של מילה עברית"},
    {{1, 3, -1},
     false,
     147,
     "According to Present Tense of Quilmora",
     "По настоящему времени ивритских глаголов",
     "על פי זמן הווה של מילה עברית"},
    {{1, 4, -1},
     false,
     148,
     "According to Past Tense of Quilmora",
     "По прошедшему времени ивритских глаголов",
     "על פי זמן עבר של מילה עברית"},
    {{1, 5, -1},
     false,
     172,
     "According to Infinitive of Russian Verbs",
     "По инфинитиву русских глаголов",
     "על פי שם פועל של מילה רוסית"},
    {{2, -1, -1}, false, 0, "Verbs/Tables", "Глаголы/Таблицы", "פועלים/טבלאות"},
    {{2, 0, -1},
     false,
     149,
     "Verbs In An Alphabetical Order",
     "Глаголы в алфавитном порядке",
     "פועלים בסדר אלפביתי"},
    {{2, 1, -1},
     false,
     150,
     "Tables of Current Binyan",
     "Таблицы одного биньяна",
     "טבלאות של הבניין הנוכחי"},
    {{2, 2, -1},
     false,
     59397,
     "Tables According to Number",
     "Таблицы по номерам",
     "טבלאות על פי מספר"},
    {{2, 3, -1},
     false,
     152,
     "The Verbs Inside One Table",
     "Глаголы внутри одной таблицы",
     "פועל בתוך טבלה אחת"},
    {{2, 4, -1},
     false,
     164,
     "The Verbs Inside One Binyan",
     "Глаголы внутри одного биньяна",
     "פועל בתוך בניין אחד"},
    {{3, -1, -1}, false, 0, "Help", "Помощь", "עזרה"},
    {{3, 0, -1},
     false,
     156,
     "User's Guide (English)...",
     "Руководство пользователя (Англ.)...",
     "מדריך למשתמש (en)..."},
    {{3, 1, -1},
     false,
     157,
     "User's Guide (Russian)...",
     "Руководство пользователя (Рус.)...",
     "מדריך למשתמש (ru)..."},
    {{3, 2, -1},
     false,
     132,
     "User's Guide (Hebrew)...",
     "Руководство пользователя (Ивр.)...",
     "מדריך למשתמש (he)..."},
    {{3, 4, -1}, false, 32771, "Check for updates...", "Проверить апдейты...", "בדוק עדכונים..."},
    {{3, 6, -1}, false, 159, "About...", "О программе...", "אודות..."},
    {{4, -1, -1}, false, 0, "Page", "Страница", "דף"},
    {{4, 0, -1}, true, ID_HISTORY_BACK, "Back\tAlt+Left", "Назад\tAlt+Left", "אחורה\tAlt+Left"},
    {{4, 1, -1},
     true,
     ID_HISTORY_FORWARD,
     "Forward\tAlt+Right",
     "Вперёд\tAlt+Right",
     "קדימה\tAlt+Right"},
    {{4, 3, -1}, true, ID_PRINT_PAGE, "Print...\tCtrl+P", "Печать...\tCtrl+P", "הדפס...\tCtrl+P"},
    {{4, 4, -1},
     true,
     ID_SAVE_PAGE,
     "Save Page As...",
     "Сохранить страницу как...",
     "שמור דף בשם..."},
};

// The Hebrew menu keeps the English texts of the Dialog Window submenu and of Zoom.
constexpr MenuText kZoomIn = {{0, 5, 0}, true, ID_ZOOM, "Zoom In", "Увеличить", "Zoom In"};
// Shares its path and id with kZoomIn because both describe one menu item in its two states. They
// stay out of kTexts since language alone does not decide which of the two applies.
constexpr MenuText kZoomOut = {{0, 5, 0}, true, ID_ZOOM, "Zoom Out", "Уменьшить", "Zoom Out"};

}  // namespace

// The span points into an array with static storage, so it stays valid for the whole run and the
// caller owns nothing.
std::span<const MenuResourceItem> MainMenu130() {
    return kMenu130;
}
std::span<const MenuResourceItem> ContextMenu173() {
    return kMenu173;
}
// Callers that fill the whole menu from this list must set the Zoom item separately, from
// ZoomInText or ZoomOutText.
std::span<const MenuText> MenuTexts() {
    return kTexts;
}
// For use while the page is small: the item names the change it will make, not the present state.
const MenuText& ZoomInText() {
    return kZoomIn;
}
const MenuText& ZoomOutText() {
    return kZoomOut;
}

// The bytes and the code page belong together: the Russian and Hebrew bytes are unreadable under
// the wrong page, so a caller should pass both on. The result owns its string and does not depend
// on the record afterwards.
MenuBytes MenuTextFor(const MenuText& text, uint32_t language) {
    // Only 2 and 3 have cases of their own. Language 1 and any unknown number, such as 0 or 7,
    // fall through to English, so there is no failure to handle.
    switch (language) {
        case 2:
            return {text::FromUtf8Lossy(text.russian, text::kRussianCodePage, 512),
                    text::kRussianCodePage};
        case 3:
            return {text::FromUtf8Lossy(text.hebrew, text::kHebrewCodePage, 512),
                    text::kHebrewCodePage};
        default:
            // The English texts are plain ASCII, which has the same bytes in UTF-8 and in the
            // Windows code pages, so they are copied without conversion. Naming the Hebrew page
            // therefore changes nothing in how they read. An English text with a character outside
            // ASCII would break this and need a conversion like the other two.
            return {text.english, text::kHebrewCodePage};
    }
}

}  // namespace quilmora::resources
