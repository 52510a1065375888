// What the page builders keep between builds.
#pragma once

#include <cstdint>
#include <string>

struct PageStyle {
    std::string headText;              // the head template with its font token filled in
    std::string fontClass = "ar";      // "ar", "tm", "dv" or "mr"
    bool small = true;                 // the size flag: small (normal) or big (zoomed in)
    bool englishTranslations = false;  // the translation panel shows the English senses
};

// The texts of the last built page that page links edit in place.
struct PageParts {
    std::string conjugationText;
    std::string translationText;
    std::string binyanPanelText;
    uint16_t translationRowCount = 0;
    uint16_t keptHighlightForm = 0;
};
