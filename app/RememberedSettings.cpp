// Settings that last between runs. Each remembered option is one row of kSettings: its key
// in settings.ini, its current value as text, and the menu command that brings a
// remembered value about. Start-up applies the remembered values after the start values by
// running those commands, so marks, menus, list and page follow as when a person chooses
// them; after every option command a value that differs from the remembered one (a key the
// file lacks stands for its start value) is written, and the service writes the file whole.
// A value that is not valid is passed over.
#include <optional>
#include <string>
#include <string_view>

#include "app/TarnelDlg.h"
#include "core/Globals.h"
#include "query/SearchWorker.h"

namespace quilmora::app {

using core::g_bLeftAlignedList;
using core::ID_ENGLISH_INPUT;
using core::ID_FONT_ARIAL;
using core::ID_FONT_DAVID;
using core::ID_FONT_MIRIAM;
using core::ID_FONT_TIMES;
using core::ID_HEBREW_INPUT;
using core::ID_LEFT_ALIGNED_LIST;
using core::ID_RUSSIAN_INPUT;
using core::ID_SHOW_TRANSCRIPTION;
using core::ID_TRANSLATIONS_ENGLISH;
using core::ID_TRANSLATIONS_RUSSIAN;
using core::ID_UI_ENGLISH;
using core::ID_UI_HEBREW;
using core::ID_UI_RUSSIAN;
using core::ID_ZOOM;
using core::InputMode;
using query::WaitForWorker;

namespace {

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

// A toggle command runs when the remembered state differs from the current one.
unsigned ToggleTo(std::string_view value, bool current, int command) {
    const std::optional<bool> wanted = ParseBool(value);
    return wanted && *wanted != current ? static_cast<unsigned>(command) : 0;
}

unsigned ChoiceOf(std::string_view value,
                  std::initializer_list<std::pair<const char*, int>> choices) {
    for (const auto& [text, command] : choices) {
        if (value == text) {
            return static_cast<unsigned>(command);
        }
    }
    return 0;
}

struct RememberedSetting {
    const char* key;
    std::string (*current)(const CTarnelDlg& dlg);
    // The command that makes `value` current, or 0 (already current, or not valid).
    unsigned (*commandFor)(const CTarnelDlg& dlg, std::string_view value);
    // Commands that restart the list wait for the query that runs.
    bool restartsList;
};

const RememberedSetting kSettings[] = {
    {"uiLanguage", [](const CTarnelDlg& d) { return std::to_string(d.m_nUiLanguage); },
     [](const CTarnelDlg&, std::string_view v) {
         return ChoiceOf(v, {{"1", ID_UI_ENGLISH}, {"2", ID_UI_RUSSIAN}, {"3", ID_UI_HEBREW}});
     },
     false},
    {"pageFont", [](const CTarnelDlg& d) { return d.m_pageStyle.fontClass; },
     [](const CTarnelDlg&, std::string_view v) {
         return ChoiceOf(v, {{"ar", ID_FONT_ARIAL},
                             {"tm", ID_FONT_TIMES},
                             {"dv", ID_FONT_DAVID},
                             {"mr", ID_FONT_MIRIAM}});
     },
     false},
    {"translationLanguage",
     [](const CTarnelDlg& d) {
         return std::string(d.m_pageStyle.englishTranslations ? "en" : "ru");
     },
     [](const CTarnelDlg&, std::string_view v) {
         return ChoiceOf(v, {{"ru", ID_TRANSLATIONS_RUSSIAN}, {"en", ID_TRANSLATIONS_ENGLISH}});
     },
     false},
    {"leftAlignedList", [](const CTarnelDlg&) { return std::string(BoolText(g_bLeftAlignedList)); },
     [](const CTarnelDlg&, std::string_view v) {
         return ToggleTo(v, g_bLeftAlignedList, ID_LEFT_ALIGNED_LIST);
     },
     false},
    {"showTranscription",
     [](const CTarnelDlg& d) { return std::string(BoolText(d.m_bShowTranscription)); },
     [](const CTarnelDlg& d, std::string_view v) {
         return ToggleTo(v, d.m_bShowTranscription, ID_SHOW_TRANSCRIPTION);
     },
     false},
    {"zoom", [](const CTarnelDlg& d) { return std::string(BoolText(!d.m_pageStyle.small)); },
     [](const CTarnelDlg& d, std::string_view v) {
         return ToggleTo(v, !d.m_pageStyle.small, ID_ZOOM);
     },
     true},
    {"inputMode", [](const CTarnelDlg&) { return std::to_string(InputMode.load()); },
     [](const CTarnelDlg& d, std::string_view v) -> unsigned {
         const unsigned command = ChoiceOf(
             v, {{"0", ID_HEBREW_INPUT}, {"1", ID_RUSSIAN_INPUT}, {"2", ID_ENGLISH_INPUT}});
         const bool current =
             command == static_cast<unsigned>(CTarnelDlg::InputCommandOf(InputMode.load()));
         // English input without its files stays as it is, without a message at start.
         const bool unavailable = command == ID_ENGLISH_INPUT && !d.EnglishAvailable();
         return current || unavailable ? 0 : command;
     },
     true},
};

}  // namespace

void CTarnelDlg::ApplySettings() {
    if (!m_settings.remembers()) {
        return;
    }
    for (const RememberedSetting& s : kSettings) {
        m_settingStartValues[s.key] = s.current(*this);
    }
    m_bApplyingSettings = true;
    for (const RememberedSetting& s : kSettings) {
        const std::optional<std::string> value = m_settings.GetString(s.key);
        const unsigned command = value ? s.commandFor(*this, *value) : 0;
        if (command == 0) {
            continue;
        }
        if (s.restartsList) {
            // The commands that restart the list do nothing while a query runs.
            WaitForWorker(*this);
        }
        RunCommand(command);
    }
    m_bApplyingSettings = false;
}

void CTarnelDlg::SaveSettings() {
    if (m_bApplyingSettings || !m_settings.remembers()) {
        return;
    }
    for (const RememberedSetting& s : kSettings) {
        const std::string current = s.current(*this);
        const std::string remembered =
            m_settings.GetString(s.key).value_or(m_settingStartValues[s.key]);
        if (current != remembered) {
            m_settings.SetString(s.key, current);
        }
    }
}

}  // namespace quilmora::app
