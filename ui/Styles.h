// Window styles the program reads or changes: our own bit values.
#pragma once

#include <cstdint>

namespace quilmora::ui {

namespace Style {
constexpr std::uint32_t Visible = 1u << 0;
constexpr std::uint32_t Border = 1u << 1;
constexpr std::uint32_t TabStop = 1u << 2;
constexpr std::uint32_t VScroll = 1u << 3;  // the control keeps its own vertical bar
constexpr std::uint32_t Disabled = 1u << 4;
constexpr std::uint32_t Caption = 1u << 5;
constexpr std::uint32_t SysMenu = 1u << 6;
constexpr std::uint32_t MinimizeBox = 1u << 7;
constexpr std::uint32_t ModalFrame = 1u << 8;
constexpr std::uint32_t Popup = 1u << 9;
constexpr std::uint32_t Centered = 1u << 10;
constexpr std::uint32_t NoBorder = 1u << 11;
constexpr std::uint32_t RightText = 1u << 12;  // edit and static: right-aligned text
constexpr std::uint32_t Notify = 1u << 13;     // list box: tells the parent of selections
constexpr std::uint32_t OwnerDrawVariable = 1u << 14;
constexpr std::uint32_t HasStrings = 1u << 15;
constexpr std::uint32_t NoIntegralHeight = 1u << 16;
constexpr std::uint32_t AutoHScroll = 1u << 17;
constexpr std::uint32_t Sunken = 1u << 18;
constexpr std::uint32_t DefaultButton = 1u << 19;
constexpr std::uint32_t Minimized = 1u << 20;  // top-level window shown as its icon
constexpr std::uint32_t WhiteRect = 1u << 21;
constexpr std::uint32_t Sorted = 1u << 22;
constexpr std::uint32_t Group = 1u << 23;
constexpr std::uint32_t ThickFrame = 1u << 24;  // top-level window: a person may resize it
}  // namespace Style

namespace ExStyle {
constexpr std::uint32_t Right = 1u << 0;       // right-aligned
constexpr std::uint32_t RtlReading = 1u << 1;  // right-to-left reading order
constexpr std::uint32_t ToolWindow = 1u << 2;
constexpr std::uint32_t AppWindow = 1u << 3;  // shown in the taskbar
constexpr std::uint32_t ClientEdge = 1u << 4;
constexpr std::uint32_t StaticEdge = 1u << 5;
}  // namespace ExStyle

}  // namespace quilmora::ui
