#pragma once
// The fixed texts of the translation panel: the box around the rows (the upper table's
// second cell) and the pieces of the rows of both forms of the panel.

#include <string_view>

namespace quilmora::pages {

inline constexpr std::string_view TranslationOpenTemplate =
    "<td valign=top>"
    "<img src=\"img/trn_e.png\" style=\"margin-left: 2px; margin-top: 5px;\">"
    "<table height=149 bgcolor=\"#FFFFFF\" style=\"border: 1px solid #7f9db9; margin-left: 2px;\" "
    "width=\"99%\" cellspacing=0 class=\"p_font\">"
    "<tr><td style=\"padding-left: 3px; padding-right: 3px;\">"
    "<div class=\"scrl\" id=\"scrl_id\">";

inline constexpr std::string_view TranslationCloseTemplate =
    "</div></td></tr></table></td></tr></table>";

// Rows of a verb's translations (Hebrew input): Hebrew bold on the right, Russian plain.
inline constexpr std::string_view kVerbRowFirstStart =
    "<table width=\"100%\" cellspacing=0 style=\"margin-top: 0px;\" dir=rtl>"
    "<tr bgcolor=#fdfcfd><td width=\"45%\"><div dir=rtl align=right><b>";
inline constexpr std::string_view kVerbRowLightStart =
    "<table width=\"100%\" cellspacing=0 style=\"margin-top: 2px;\" dir=rtl>"
    "<tr bgcolor=#fdfcfd><td width=\"45%\"><div dir=rtl align=right><b>";
inline constexpr std::string_view kVerbRowShadedStart =
    "<table  width=\"100%\" cellspacing=0 style=\"margin-top: 2px;\" dir=rtl>"
    "<tr bgcolor=#f7f7f9><td width=\"45%\"><div dir=rtl align=right><b>";
inline constexpr std::string_view kVerbRowMiddle =
    "</b></div></td><td align=center><img src=\"img/sqr_s.gif\" style=\"margin-top: 0px;\"></td>"
    "<td width=\"45%\"><div align=left dir=ltr>";
inline constexpr std::string_view kVerbRowEnd = "</div></td></tr></table>";

// The header row of a Russian word page: the word itself, bold and italic, no link.
inline constexpr std::string_view kWordHeaderStart =
    "<table width=\"100%\" cellspacing=0 style=\"margin-top: 0px;\">"
    "<tr bgcolor=#fdfcfd><td width=\"45%\" align=center>-</td>"
    "<td align=center><img src=\"img/sqr_s.gif\" style=\"margin-top: 0px;\"></td>"
    "<td width=\"45%\"><div align=left dir=ltr><b><i>";
inline constexpr std::string_view kWordHeaderEnd = "</i></b></div></td></tr></table>";

// A selectable row of a Russian word page; the row link re-shades rows by the marks
// "bgcolor=#xxxxxx id=\"tab_" that these starts contain.
inline constexpr std::string_view kWordRowStartBefore =
    "<table width=\"100%\" cellspacing=0 style=\"margin-top: 2px;\"><tr bgcolor=#";
inline constexpr std::string_view kWordRowStartAfter = " id=\"tab_";
inline constexpr std::string_view kShadeChosen = "ffd988";
inline constexpr std::string_view kShadeEven = "f7f7f9";
inline constexpr std::string_view kShadeOdd = "fdfcfd";
inline constexpr std::string_view kWordRowScriptBefore =
    "\" OnMouseUp=\"javascript:{if(document.selection.createRange().text==''){"
    "window.location.href='#";
inline constexpr std::string_view kWordRowScriptAfter =
    "'+':'+document.getElementById('scrl_id').scrollTop;}}\" >"
    "<td width=\"45%\"><div dir=rtl align=right>";
inline constexpr std::string_view kWordRowMiddle =
    "</div></td><td align=center><img src=\"img/sqr_s.gif\" style=\"margin-top: 0px;\"></td>"
    "<td width=\"45%\"><div align=left dir=ltr><b>";
inline constexpr std::string_view kWordRowEnd = "</b></div></td></tr></table>";

}  // namespace quilmora::pages
