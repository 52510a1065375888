/*
 * Holds the HTML pieces that the panel code searches and splices as plain text, so their wording
 * is part of its logic. The template's tokens mark where names and links go, and its tr tags are
 * counted to find a row. A link is put together from the start, the table number, a colon, the
 * verb id, one of the two ends, the name and the close.
 */
#pragma once
// The fixed texts of the binyan panel (the upper table's first cell): seven rows, one per
// binyan, holding the tokens p_1..p_7 for the names, and the names themselves.

#include <array>
#include <string_view>

namespace quilmora::pages {

// Row n has to hold the nth tr tag, so an added heading row would shift the highlight. The class
// name p_font does not clash with the tokens, which have a digit after the underscore.
inline constexpr std::string_view BinyanPanelTemplate =
    "<nobr><img src=\"img/bin_e.png\" style=\"margin-left: 2px; margin-top: 4px; "
    "margin-bottom: 0px;\">\t\t\t\t"
    "<table bgcolor=\"#FFFFFF\" width=\"98%\" cellspacing=0 class=\"p_font bintab\" cellpadding=1 "
    "align=top>"
    "<tr bgcolor=\"#f7f7f9\"><td align=right height=21 style=\"border-top: 0px solid "
    "white;\">p_1</td>"
    "<td align=right style=\"border-top: 0px solid white;\">1</td>"
    "<tr bgcolor=\"#f7f7f9\"><td align=right height=21 style=\"border-top: 2px solid "
    "white;\">p_2</td>"
    "<td align=right style=\"border-top: 2px solid white;\">2</td>"
    "<tr bgcolor=\"#f7f7f9\"><td align=right height=21 style=\"border-top: 2px solid "
    "white;\">p_3</td>"
    "<td align=right style=\"border-top: 2px solid white;\">3</td>"
    "<tr bgcolor=\"#f7f7f9\"><td align=right height=21 style=\"border-top: 2px solid "
    "white;\">p_4</td>"
    "<td align=right style=\"border-top: 2px solid white;\">4</td>"
    "<tr bgcolor=\"#f7f7f9\"><td align=right height=21 style=\"border-top: 2px solid "
    "white;\">p_5</td>"
    "<td align=right style=\"border-top: 2px solid white;\">5</td>"
    "<tr bgcolor=\"#f7f7f9\"><td align=right height=21 style=\"border-top: 2px solid "
    "white;\">p_6</td>"
    "<td align=right style=\"border-top: 2px solid white;\">6</td>"
    "<tr bgcolor=\"#f7f7f9\"><td align=right height=21 style=\"border-top: 2px solid "
    "white;\">p_7</td>"
    "<td align=right style=\"border-top: 2px solid white;\">7</td>"
    "</table></nobr></td>";

// Indexed by binyan number - 1; inserted as they are, without MarkupWord.
inline constexpr std::array<std::string_view, 7> BinyanNames = {
    "&#1508;&#1506;&#1500;",                // 1 pa'al
    "&#1504;&#1508;&#1506;&#1500;",         // 2 nif'al
    "&#1508;&#1497;&#1506;&#1500;",         // 3 pi'el
    "&#1508;&#1493;&#1506;&#1500;",         // 4 pu'al
    "&#1492;&#1508;&#1506;&#1497;&#1500;",  // 5 hif'il
    "&#1492;&#1493;&#1508;&#1506;&#1500;",  // 6 huf'al
    "&#1492;&#1514;&#1508;&#1506;&#1500;",  // 7 hitpa'el
};

// Inserted right after the tag name, ahead of the row's own bgcolor; HTML parsers keep the first
// of two attributes with one name, so this colour wins.
inline constexpr std::string_view kHighlightedRowAttribute = " bgcolor=\"#e6e5e9\" ";
// Table 12 and verb 345 give the link target #command_12:345.
inline constexpr std::string_view kBinyanLinkStart = "<a href=\"#command_";
inline constexpr std::string_view kOwnBinyanLinkEnd = "\"><span class=\"orange\">";
inline constexpr std::string_view kRelativeLinkEnd = "\"><span class=\"gray\">";
// Closes the span that either link end opens, then the link itself.
inline constexpr std::string_view kBinyanLinkClose = "</span></a>";

}  // namespace quilmora::pages
