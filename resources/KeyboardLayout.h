// The on-screen Hebrew keyboard: the 27 letters where the standard Israeli layout puts them
// on a keyboard's three letter rows, as data for its dialog template.
#pragma once

#include <span>

namespace quilmora::resources {

struct KeyboardKey {
    int row;             // 0 the top letter row (QWERTY), 1 the home row, 2 the bottom row
    int column;          // the key's place in its row counted from the left (q, a, z are 0)
    const char* letter;  // UTF-8
    char32_t code;       // the letter's code point
};

// In order of the rows, left to right; key i has control id IDC_KEY_FIRST + i.
std::span<const KeyboardKey> HebrewKeyboardKeys();

}  // namespace quilmora::resources
