// What the page builders keep between builds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct PageStyle {
    std::string headText;          // the head template with its font token filled in
    std::string fontClass = "ar";  // "ar", "tm", "dv" or "mr"
    bool small = true;             // the size flag: small (normal) or big (zoomed in)
};

// The texts of the last built page that page links edit in place.
struct PageParts {
    std::string conjugationText;
    std::string translationText;
    std::string binyanPanelText;
    uint16_t translationRowCount = 0;
    uint16_t keptHighlightForm = 0;
    // What the shown page is, for the page history: the list entry it was built for (none
    // for the no-results page), the input mode it was built in, and the row link chosen on it.
    std::optional<uint32_t> shownEntry;
    uint16_t shownInputMode = 0;
    std::string shownRowLink;
};
