/*
 * Gives the program free functions for system services and passes nearly all of them straight to
 * the installed backend. GetBackend asserts that a backend exists, so one must be set before these
 * calls. Two pieces of logic live here: the application name, kept in a file-wide string with the
 * executable's name as fallback, and the mapping from locale names to language identifiers, which
 * needs no backend.
 */
#include "ui/Services.h"

#include "ui/Backend.h"
#include "ui/DeviceContext.h"

namespace quilmora::ui {

namespace {
std::string g_appName;
}

std::uint32_t GetKeyboardLayout() {
    return GetBackend().ActiveLayout();
}

bool ActivateKeyboardLayout(std::uint32_t layout) {
    return GetBackend().ActivateLayout(layout);
}

std::vector<std::uint32_t> GetKeyboardLayoutList() {
    return GetBackend().InstalledLayouts();
}

int MessageBox(Window* owner, std::string_view textUtf8, std::string_view captionUtf8,
               unsigned flags) {
    const std::string caption =
        captionUtf8.empty() ? GetApplicationName() : std::string(captionUtf8);
    return GetBackend().ShowMessageBox(owner, std::string(textUtf8), caption, flags);
}

void SetApplicationName(std::string name) {
    g_appName = std::move(name);
}

std::string GetApplicationName() {
    if (!g_appName.empty()) {
        return g_appName;
    }
    std::string path = GetBackend().ModulePath();
    // Both separators count. "/opt/app/tool.bin" gives the base "tool.bin" and then "tool". Just
    // the last extension goes, so "a.tar.gz" becomes "a.tar", and a leading dot is kept, so
    // ".tool" stays whole.
    const size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

std::string ChooseSaveFile(Window* owner, std::string_view titleUtf8,
                           std::string_view suggestedName) {
    return GetBackend().SaveFileDialog(owner, std::string(titleUtf8), std::string(suggestedName));
}

bool ShellExecute(Window*, std::string_view verb, std::string_view file,
                  std::string_view parameters, std::string_view directory, bool) {
    return GetBackend().Shell(verb, file, parameters, directory);
}

void Sleep(unsigned ms) {
    GetBackend().Sleep(ms);
}

std::uint64_t TickCount() {
    return GetBackend().NowMs();
}

std::uint16_t GetSystemDefaultLangId() {
    return GetBackend().SystemLangId();
}

std::uint16_t LangIdFromLocale(std::string_view locale) {
    struct Known {
        std::string_view prefix;
        std::uint16_t id;
    };
    static constexpr Known kKnown[] = {{"ru", 1049}, {"he", 1037}, {"iw", 1037}, {"en", 1033},
                                       {"de", 1031}, {"fr", 1036}, {"uk", 1058}, {"es", 1034}};
    for (const Known& k : kKnown) {
        // The size test comes first because substr and locale[2] rely on it. The third character
        // must be a separator: "ru_RU.UTF-8" gives 1049, while "eng" does not match "en" and falls
        // through to 1033, as does "C".
        if (locale.size() >= 2 && locale.substr(0, 2) == k.prefix &&
            (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '-' ||
             locale[2] == '@')) {
            return k.id;
        }
    }
    return 1033;
}

std::string GetModuleFileName() {
    return GetBackend().ModulePath();
}

int GetSystemMetrics(Metric metric) {
    return GetBackend().SystemMetric(metric);
}

Color GetSysColor(SysColor which) {
    return GetBackend().SystemColor(which);
}

}  // namespace quilmora::ui
