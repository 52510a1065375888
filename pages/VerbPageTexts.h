#pragma once
// The fixed texts of the verb page: its head (style block, body, upper table), its tail,
// the conjugation template (header table and forms table) and the header labels.
//
// Tokens: p_font (size class), i_3..i_7 (labels), p_tnum, p_bin, p_098, p_099, p_000..p_034
// (forms), p_050..p_084 with p_a50..p_a84 (additional forms) and fparam_NN (the highlight
// slot of cell NN, a bare word inside the cell's start tag).

#include <array>
#include <string>
#include <string_view>

namespace quilmora::pages {

inline constexpr std::string_view HeadTemplate =
    "<html>"
    "<style>"
    ".ar {margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; "
    "font-family: Arial; text-decoration: none; overflow: hidden;}"
    ".dv {margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; "
    "font-family: David; text-decoration: none; overflow: hidden;}"
    ".mr {margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; "
    "font-family: Miriam; text-decoration: none; overflow: hidden;}"
    ".tm {margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; "
    "font-family: Times New Roman; text-decoration: none; overflow: hidden;}"
    ".big {font-size: 24px;}"
    ".small {font-size: 16px;}"
    "span.mag {color: magenta;}"
    "span.yel {color: yellow;}"
    "span.red {color: red;}"
    "span.grn {color: green;}"
    "div.scrl {height: 145px; overflow-y: scroll;}"
    ".bintab {border: 1px solid #7f9db9; margin-left: 2px; margin-top: -3.5px; font-size: 15px;}"
    "</style>"
    "<script></script>"
    "<body bgcolor=\"#ffffff\" class=\"p_font\">"
    "<table width=\"100%\" height=\"30%\" cellspacing=0 cellpadding=0>"
    "<tr>"
    "<td valign=top width=\"14%\">";

inline constexpr std::string_view TailTemplate = "</td> </tr> </table> </body> </html>";

inline constexpr std::string_view ConjugationTemplate =
    "<table width=\"100%\" height=\"70%\" cellspacing=0 cellpadding=0 class=\"p_font\">"
    "<tr><td valign=top>"
    "<img src=\"img/vcf_e.png\" style=\"margin-left: 2px; margin-top: 4px;\">"
    // Header table: table number, binyan, model, root, infinitive.
    "<table style=\"margin-left: 2px; margin-bottom: 4px;\" width=\"99%\" cellspacing=1 "
    "bgcolor=\"#7f9db9\" class=\"p_font\">"
    "<tr>"
    "<th bgcolor=\"#ffffff\" width=\"20%\">i_3</th>"
    "<th bgcolor=\"#ffffff\" width=\"20%\">i_4</th>"
    "<th bgcolor=\"#ffffff\" width=\"20%\">i_5</th>"
    "<th bgcolor=\"#ffffff\" width=\"20%\">i_6</th>"
    "<th bgcolor=\"#ffffff\" width=\"20%\">i_7</th>"
    "</tr>"
    "<tr bgcolor=\"#e0dfe4\">"
    "<td align=center>p_tnum</td>"
    "<td align=center>p_bin</td>"
    "<td align=center dir=rtl>p_098</td>"  // a model reads right to left
    "<td align=center fparam_99>p_099</td>"
    "<td align=center fparam_00>p_050p_000p_a50</td>"
    "</tr>"
    "</table>"
    // Forms table, in source order present, person, future, past, pronoun (shown right to
    // left: the pronoun column is at the right).
    "<table bgcolor=\"#7f9db9\" style=\"margin-left: 2px;\" border=0 cellspacing=1 width=\"99%\" "
    "height=\"73.5%\" class=\"p_font\">"
    "<tr bgcolor=\"#f7f7f9\">"
    "<th width=\"30%\">&#1492;&#1493;&#1493;&#1492;</th>"  // present
    "<th width=\"5%\">&nbsp;</th>"
    "<th width=\"30%\">&#1506;&#1514;&#1497;&#1491;</th>"  // future
    "<th width=\"30%\">&#1506;&#1489;&#1512;</th>"         // past
    "<td width=\"5%\" align=right>&nbsp;</td>"
    "</tr>"
    "<tr bgcolor=\"#f7f7f9\">"
    "<td align=right fparam_21>p_071p_021p_a71</td>"
    "<td><b>&#1497;&#1495;&#1497;&#1491;</b></td>"
    "<td align=right fparam_11>p_061p_011p_a61</td>"
    "<td align=right fparam_01>p_051p_001p_a51</td>"
    "<td><b>&#1488;&#1504;&#1497;</b></td>"
    "</tr>"
    "<tr bgcolor=\"#f7f7f9\">"
    "<td align=right fparam_22>p_072p_022p_a72</td>"
    "<td><b>&#1497;&#1495;&#1497;&#1491;&#1492;</b></td>"
    "<td align=right fparam_12>p_062p_012p_a62</td>"
    "<td align=right fparam_02>p_052p_002p_a52</td>"
    "<td><b>&#1488;&#1514;&#1492;</b></td>"
    "</tr>"
    "<tr bgcolor=\"#f7f7f9\">"
    "<td align=right fparam_23>p_073p_023p_a73</td>"
    "<td><b>&#1512;&#1489;&#1497;&#1501;</b></td>"
    "<td align=right fparam_13>p_063p_013p_a63</td>"
    "<td align=right fparam_03>p_053p_003p_a53</td>"
    "<td><b>&#1488;&#1514;</b></td>"
    "</tr>"
    "<tr bgcolor=\"#f7f7f9\">"
    "<td align=right fparam_24>p_074p_024p_a74</td>"
    "<td><b>&#1512;&#1489;&#1493;&#1514;</b></td>"
    "<td align=right fparam_14>p_064p_014p_a64</td>"
    "<td align=right fparam_04>p_054p_004p_a54</td>"
    "<td><b>&#1492;&#1493;&#1488;</b></td>"
    "</tr>"
    "<tr bgcolor=\"#f7f7f9\">"
    "<th>&#1510;&#1497;&#1493;&#1493;&#1497;</th>"  // imperative
    "<td>&nbsp;</td>"
    "<td align=right fparam_15>p_065p_015p_a65</td>"
    "<td align=right fparam_05>p_055p_005p_a55</td>"
    "<td><b>&#1492;&#1497;&#1488;</b></td>"
    "</tr>"
    "<tr bgcolor=\"#f7f7f9\">"
    "<td align=right fparam_31>p_081p_031p_a81</td>"
    "<td><b>&#1488;&#1514;&#1492;</b></td>"
    "<td align=right fparam_16>p_066p_016p_a66</td>"
    "<td align=right fparam_06>p_056p_006p_a56</td>"
    "<td><b>&#1488;&#1504;&#1495;&#1504;&#1493;</b></td>"
    "</tr>"
    "<tr bgcolor=\"#f7f7f9\">"
    "<td align=right fparam_32>p_082p_032p_a82</td>"
    "<td><b>&#1488;&#1514;</b></td>"
    "<td align=right fparam_17>p_067p_017p_a67</td>"
    "<td align=right fparam_08 fparam_07>p_058p_008p_a58</td>"
    "<td><b>&#1488;&#1514;&#1501;/&#1503;</b></td>"
    "</tr>"
    "<tr bgcolor=\"#f7f7f9\">"
    "<td align=right fparam_33>p_083p_033p_a83</td>"
    "<td><b>&#1488;&#1514;&#1501;/&#1503;</b></td>"
    "<td align=right fparam_19>p_069p_019p_a69</td>"
    "<td align=right fparam_09>p_059p_009p_a59</td>"
    "<td><b>&#1492;&#1501;/&#1503;</b></td>"
    "</tr>"
    "<tr bgcolor=\"#f7f7f9\">"
    "<td align=right fparam_34>p_084p_034p_a84</td>"
    "<td><b>&#1488;&#1514;&#1503;</b></td>"
    "<td align=right fparam_20>p_070p_020p_a70</td>"
    "<td align=right>-</td>"
    "<td><b>&#1488;&#1514;&#1503;/&#1492;&#1503;</b></td>"
    "</tr>"
    "</table>";

// Labels i_0..i_7 by interface language: English plain, Russian in code page 1251, Hebrew in
// code page 1255. Only i_3..i_7 stand in the templates.
inline constexpr std::array<std::string_view, 8> kEnglishLabels = {
    "Binyans:", "Translation:", "Verb Conjugation Forms:", "Table", "Binyan", "Model",
    "Root",     "Infinitive"};
inline constexpr std::array<std::string_view, 8> kRussianLabels = {
    "\xC1\xE8\xED\xFC\xFF\xED\xFB:",  // Биньяны:
    "\xCF\xE5\xF0\xE5\xE2\xEE\xE4:",  // Перевод:
    "\xD4\xEE\xF0\xEC\xFB \xF1\xEF\xF0\xFF\xE6\xE5\xED\xE8\xFF \xE3\xEB\xE0\xE3\xEE\xEB\xE0:",
    "\xD2\xE0\xE1\xEB\xE8\xF6\xE0",           // Таблица
    "\xC1\xE8\xED\xFC\xFF\xED",               // Биньян
    "\xCC\xEE\xE4\xE5\xEB\xFC",               // Модель
    "\xCA\xEE\xF0\xE5\xED\xFC",               // Корень
    "\xC8\xED\xF4\xE8\xED\xE8\xF2\xE8\xE2"};  // Инфинитив
inline constexpr std::array<std::string_view, 8> kHebrewLabels = {
    "",
    "",
    "",                            // no template holds these
    "\xE8\xE1\xEC\xE4",            // טבלה
    "\xE1\xF0\xE9\xE9\xEF",        // בניין
    "\xFA\xE1\xF0\xE9\xFA",        // תבנית
    "\xF9\xE5\xF8\xF9",            // שורש
    "\xF9\xED \xF4\xE5\xF2\xEC"};  // שם פועל

struct PageLabelSet {
    const std::array<std::string_view, 8>& texts;
    int codePage;  // 0: inserted as is
};

// Indexed by interface language - 1 (English, Russian, Hebrew).
inline constexpr std::array<PageLabelSet, 3> PageLabels = {PageLabelSet{kEnglishLabels, 0},
                                                           PageLabelSet{kRussianLabels, 1251},
                                                           PageLabelSet{kHebrewLabels, 1255}};

// The head template with its p_font token filled in: what start-up ("ar 15") and the font
// commands (the size class text) keep as the page style's head text.
std::string MakeHeadText(std::string_view fontToken);

}  // namespace quilmora::pages
