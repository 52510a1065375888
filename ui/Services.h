// Services of the system that the program uses: keyboard layouts, message boxes, the
// shell, sleeping, the system's language, the executable's path and system metrics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilmora::ui {

class Window;

// Keyboard layouts, by their full 32-bit handle value.
constexpr std::uint32_t kLayoutHebrew = 0x040D040D;
constexpr std::uint32_t kLayoutRussian = 0x04190419;
constexpr std::uint32_t kLayoutUs = 0x04090409;

std::uint32_t GetKeyboardLayout();  // the UI thread's active layout
// Activates an installed layout; false (nothing changes) when it is not installed.
bool ActivateKeyboardLayout(std::uint32_t layout);
std::vector<std::uint32_t> GetKeyboardLayoutList();

// Message boxes.
namespace MessageBoxFlags {
constexpr unsigned Ok = 0;
constexpr unsigned OkCancel = 1;
constexpr unsigned YesNo = 2;
constexpr unsigned IconInformation = 1u << 4;
constexpr unsigned IconWarning = 1u << 5;
constexpr unsigned IconError = 1u << 6;
}  // namespace MessageBoxFlags

// Shows a modal message box (serving sends while it is open) and returns the button
// (IDOK, IDCANCEL, IDYES, IDNO). An empty caption stands for the application name.
int MessageBox(Window* owner, std::string_view textUtf8, std::string_view captionUtf8 = {},
               unsigned flags = MessageBoxFlags::Ok);
void SetApplicationName(std::string name);
std::string GetApplicationName();  // the executable's base name unless set

// The shell's request `verb` ("open") for a file or an address, with a working folder.
// Returns whether the request was accepted; nothing is reported to the person.
bool ShellExecute(Window* owner, std::string_view verb, std::string_view file,
                  std::string_view parameters, std::string_view directory, bool showNormal = true);

// The desktop's file chooser for saving: a modal dialog titled `titleUtf8` proposing the
// file name `suggestedName`; asks before replacing a file. The chosen path, or "" when the
// person cancelled.
std::string ChooseSaveFile(Window* owner, std::string_view titleUtf8,
                           std::string_view suggestedName);

// Sleeps on the calling thread without serving anything (headless: advances the clock).
void Sleep(unsigned ms);
// Milliseconds of the framework's clock (headless: the virtual clock).
std::uint64_t TickCount();

// The system's default language identifier: 1049 Russian, 1037 Hebrew, 1033 English, ...
std::uint16_t GetSystemDefaultLangId();
// The language identifier for a locale name such as "ru_RU.UTF-8" (1033 when unknown).
std::uint16_t LangIdFromLocale(std::string_view locale);

// Full path of the running executable.
std::string GetModuleFileName();

enum class Metric {
    DialogFrameWidth,
    DialogFrameHeight,
    CaptionHeight,
    SmallCaptionHeight,
    MenuHeight,
    IconWidth,
    IconHeight,
    BorderWidth,
    BorderHeight,
    ScreenWidth,
    ScreenHeight,
    ScrollBarWidth,
    // The height a window may take on the desktop, the panels left out; 0 when unknown.
    WorkAreaHeight,
};
int GetSystemMetrics(Metric metric);

}  // namespace quilmora::ui
