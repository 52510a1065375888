#include "pages/RowShades.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>

namespace quilmora::pages {
namespace {

constexpr std::string_view kMarkStart = "bgcolor=#";
constexpr std::string_view kIdStart = " id=\"tab_";
constexpr std::string_view kChosen = "ffd988";
constexpr std::string_view kEven = "f7f7f9";
constexpr std::string_view kOdd = "fdfcfd";
constexpr size_t kShadeLength = 6;

// The row number of the mark whose id starts at `at`, written as std::to_string writes it and
// followed by the closing quote; none otherwise.
bool ReadRowNumber(std::string_view text, size_t at, unsigned& row) {
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, row);
    const bool canonical = end - first == 1 || *first != '0';
    return error == std::errc() && canonical && end != last && *end == '"';
}

}  // namespace

void RecolourRows(std::string& text, unsigned rowCount, unsigned chosen) {
    const std::string_view view(text);
    for (size_t at = view.find(kMarkStart); at != std::string_view::npos;
         at = view.find(kMarkStart, at + kMarkStart.size())) {
        const size_t shadeAt = at + kMarkStart.size();
        const size_t idAt = shadeAt + kShadeLength;
        unsigned row = 0;
        if (idAt > view.size() || view.substr(idAt, kIdStart.size()) != kIdStart ||
            !ReadRowNumber(view, idAt + kIdStart.size(), row) || row >= rowCount) {
            continue;
        }
        const std::string_view shade = view.substr(shadeAt, kShadeLength);
        std::string_view wanted;
        if (row == chosen && (shade == kEven || shade == kOdd)) {
            wanted = kChosen;
        } else if (row != chosen && shade == kChosen) {
            wanted = row % 2 == 0 ? kEven : kOdd;
        } else {
            continue;
        }
        // Shades have one length: a mark is rewritten where it stands, and `view` stays valid.
        std::copy(wanted.begin(), wanted.end(), text.begin() + static_cast<ptrdiff_t>(shadeAt));
    }
}

}  // namespace quilmora::pages
