/*
 * Parses an XKB symbols description into one layout name per group and maps names to layout
 * handles. GroupLayouts splits the text at plus signs, drops the parts that belong to no single
 * group, and files each remaining name under its group index. LayoutHandle then takes such a name
 * with its index, so variants in parentheses must already be gone.
 */
#include "ui/gtk/XkbSymbols.h"

#include <cstdlib>

#include "ui/Services.h"

namespace quilmora::ui::gtk {

namespace {

// Symbol parts that add keys to every group rather than being a group's layout.
bool IsModifierPart(std::string_view name) {
    static constexpr std::string_view kParts[] = {
        "pc",       "inet",      "group",     "compose",       "level3", "level5", "ctrl",
        "capslock", "altwin",    "lv3",       "lv5",           "shift",  "keypad", "kpdl",
        "nbsp",     "terminate", "srvr_ctrl", "eurosign",      "caps",   "japan",  "korean",
        "grp",      "evdev",     "apple",     "macintosh_vndr"};
    for (std::string_view p : kParts) {
        if (name == p) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> GroupLayouts(std::string_view symbols) {
    std::vector<std::string> groups;
    bool firstLayout = true;
    size_t start = 0;
    // The bound includes the end of the text, where a trailing plus leaves an empty part that is
    // skipped; an empty description thus gives an empty list.
    while (start <= symbols.size()) {
        size_t end = symbols.find('+', start);
        if (end == std::string_view::npos) {
            end = symbols.size();
        }
        std::string_view part = symbols.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        int group = 0;
        const size_t colon = part.find(':');
        if (colon != std::string_view::npos) {
            // Numbers in the text start at 1: "il:2" gives index 1. Text that is no number reads
            // as 0, becomes -1 and fails the range check below.
            group = std::atoi(std::string(part.substr(colon + 1)).c_str()) - 1;
            part = part.substr(0, colon);
        }
        const std::string_view name = part.substr(0, part.find('('));
        if (IsModifierPart(name)) {
            continue;
        }
        if (colon == std::string_view::npos) {
            if (!firstLayout) {
                continue;  // a second part without a group adds to group 1
            }
            group = 0;
        }
        firstLayout = false;
        if (group < 0 || group > 3) {
            continue;
        }
        // Skipped groups stay as empty names: "us+ru:3" gives "us", "" and "ru".
        if (groups.size() <= static_cast<size_t>(group)) {
            groups.resize(static_cast<size_t>(group) + 1);
        }
        // The first name for a group wins; later parts with the same number add to it.
        if (groups[static_cast<size_t>(group)].empty()) {
            groups[static_cast<size_t>(group)] = std::string(name);
        }
    }
    return groups;
}

std::uint32_t LayoutHandle(std::string_view layout, int group) {
    if (layout == "il") {
        return kLayoutHebrew;
    }
    if (layout == "ru") {
        return kLayoutRussian;
    }
    if (layout == "us") {
        return kLayoutUs;
    }
    // The handle follows the position, not the name: an unlisted layout in group index 1 gets
    // 0xF0000001.
    return 0xF0000000u + static_cast<std::uint32_t>(group);
}

}  // namespace quilmora::ui::gtk
