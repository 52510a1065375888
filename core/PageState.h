// What the page builders keep between builds.
#pragma once

#include <cstdint>
#include <string>

namespace quilmora::core {

struct PageStyle {
    std::string headText;              // the head template with its font token filled in
    std::string fontClass = "ar";      // "ar", "tm", "dv" or "mr"
    bool small = true;                 // the size flag: small (normal) or big (zoomed in)
    bool englishTranslations = false;  // the translation panel shows the English senses
};

// What the page area shows, so that a font or language change can build that page again
// rather than another one.
struct ShownPage {
    enum class Kind : uint8_t { None, Entry, NoResults };
    Kind kind = Kind::None;
    uint32_t entry = 0;      // the list entry the page was built for
    uint16_t inputMode = 0;  // the input mode it was built in (what the entry points to)
};

// The texts of the last built page that page links edit in place.
struct PageParts {
    std::string conjugationText;
    std::string translationText;
    std::string binyanPanelText;
    uint16_t translationRowCount = 0;
    uint16_t keptHighlightForm = 0;
};

}  // namespace quilmora::core
