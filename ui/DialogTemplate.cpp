/*
 * Converts dialog-unit coordinates to pixels, scaling x by base.x / 4 and y by base.y / 8.
 */
#include "ui/DialogTemplate.h"

namespace quilmora::ui {

namespace {

// Rounds to nearest, halves away from zero, as the platform's multiply-divide does.
int MulDiv(int value, int mul, int div) {
    // The 64-bit product cannot overflow for int factors. Seven units at base 6 give (42 + 2) / 4
    // = 11, and minus seven gives -11.
    const long long p = static_cast<long long>(value) * mul;
    const long long half = div / 2;
    return static_cast<int>(p >= 0 ? (p + half) / div : -((-p + half) / div));
}

}  // namespace

int DialogUnitsToPixelsX(int units, const BaseUnits& base) {
    return MulDiv(units, base.x, 4);
}

int DialogUnitsToPixelsY(int units, const BaseUnits& base) {
    return MulDiv(units, base.y, 8);
}

// Converts edges, not sizes, so controls that share an edge still meet after rounding.
Rect DialogUnitsToPixels(const Rect& units, const BaseUnits& base) {
    return {DialogUnitsToPixelsX(units.left, base), DialogUnitsToPixelsY(units.top, base),
            DialogUnitsToPixelsX(units.right, base), DialogUnitsToPixelsY(units.bottom, base)};
}

}  // namespace quilmora::ui
