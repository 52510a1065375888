// Keyboard groups of an XKB symbols description ("pc+us+il:2+ru:3+inet(evdev)") and the
// layout handles the program knows them by. No X11 here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilmora::ui::gtk {

// The layout name of every group, by group index ("us", "il", "ru"); empty names for
// groups the description leaves out.
std::vector<std::string> GroupLayouts(std::string_view symbols);
// The handle of a layout name: il Hebrew, ru Russian, us US English; other layouts get a
// handle of their own group (0xF0000000 + group), never one of the three.
std::uint32_t LayoutHandle(std::string_view layout, int group);

}  // namespace quilmora::ui::gtk
