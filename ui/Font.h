// A font description: what the program creates from the template font and gives to controls.
#pragma once

#include <string>

namespace quilmora::ui {

// Character sets of the fonts the program uses (numbers as the program names them).
constexpr int kAnsiCharset = 0;
constexpr int kHebrewCharset = 177;
constexpr int kRussianCharset = 204;

struct Font {
    std::string face;
    int charset = kAnsiCharset;
    int height = 0;  // pixels; negative means character height without internal leading
    int width = 0;   // 0: the face's own average width
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int pitchAndFamily = 0;
    int quality = 0;

    // The font with only face, character set and height changed, the rest kept.
    Font Derive(std::string newFace, int newCharset, int newHeight) const {
        Font f = *this;
        f.face = std::move(newFace);
        f.charset = newCharset;
        f.height = newHeight;
        return f;
    }
    int PixelHeight() const { return height < 0 ? -height : height; }
    friend bool operator==(const Font&, const Font&) = default;
};

// The code page in which 8-bit text drawn with a font of `charset` is read: 1255 for
// Hebrew, 1251 for Russian, 1252 otherwise.
int CodePageOfCharset(int charset);

}  // namespace quilmora::ui
