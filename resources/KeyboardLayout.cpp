#include "resources/KeyboardLayout.h"

namespace quilmora::resources {
namespace {

// The top row begins with / and ' on q and w, which are no letters.
constexpr KeyboardKey kKeys[] = {
    {0, 2, "ק", U'ק'}, {0, 3, "ר", U'ר'}, {0, 4, "א", U'א'}, {0, 5, "ט", U'ט'}, {0, 6, "ו", U'ו'},
    {0, 7, "ן", U'ן'}, {0, 8, "ם", U'ם'}, {0, 9, "פ", U'פ'}, {1, 0, "ש", U'ש'}, {1, 1, "ד", U'ד'},
    {1, 2, "ג", U'ג'}, {1, 3, "כ", U'כ'}, {1, 4, "ע", U'ע'}, {1, 5, "י", U'י'}, {1, 6, "ח", U'ח'},
    {1, 7, "ל", U'ל'}, {1, 8, "ך", U'ך'}, {1, 9, "ף", U'ף'}, {2, 0, "ז", U'ז'}, {2, 1, "ס", U'ס'},
    {2, 2, "ב", U'ב'}, {2, 3, "ה", U'ה'}, {2, 4, "נ", U'נ'}, {2, 5, "מ", U'מ'}, {2, 6, "צ", U'צ'},
    {2, 7, "ת", U'ת'}, {2, 8, "ץ", U'ץ'},
};

}  // namespace

std::span<const KeyboardKey> HebrewKeyboardKeys() {
    return kKeys;
}

}  // namespace quilmora::resources
