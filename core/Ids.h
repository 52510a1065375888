// Every number the program's windows share: dialog and resource ids, control ids, menu
// command ids, timer ids and the interface languages. One home, so a control and the dialog
// that wires it never disagree on a number.
#pragma once

#include <cstdint>

namespace quilmora::core {

// Dialog templates, menus, strings, icon and bitmaps.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_TARNEL_DIALOG = 102;
constexpr int IDD_SPLASH = 170;
constexpr int IDD_TABLE_LIST = 171;
constexpr int IDD_HEBREW_KEYBOARD = 190;
constexpr int IDR_MAINMENU = 130;
constexpr int IDR_COPY_MENU = 173;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDI_MAINFRAME = 177;
constexpr int IDB_LIST_LABEL = 162;    // "Verb list:" above the list
constexpr int IDB_SEARCH_LABEL = 163;  // "Verb:" above the search box
// The same two labels in the Russian and the Hebrew interface.
constexpr int IDB_LIST_LABEL_RU = 262;
constexpr int IDB_SEARCH_LABEL_RU = 263;
constexpr int IDB_LIST_LABEL_HE = 362;
constexpr int IDB_SEARCH_LABEL_HE = 363;
constexpr int IDB_SPLASH = 181;

// Control ids of the main dialog (the table picker's list uses IDC_LIST as well).
constexpr int IDC_BROWSER = 1001;
constexpr int IDC_SEARCH = 1002;
constexpr int IDC_LIST = 1004;
constexpr int IDC_PROGRESS = 1010;
constexpr int IDC_STATUS = 1011;
constexpr int IDC_FRAME = 1012;
constexpr int IDC_VERSION = 1013;
constexpr int IDC_SEARCH_LABEL = 1014;
constexpr int IDC_LIST_LABEL = 1015;
// The on-screen Hebrew keyboard: letter key i is IDC_KEY_FIRST + i.
constexpr int IDC_KEY_FIRST = 2000;
constexpr int IDC_KEY_SPACE = 2040;
constexpr int IDC_KEY_BACK = 2041;

// Menu commands: the list group.
constexpr unsigned ID_VERBS_ALPHABETICAL = 149;
constexpr unsigned ID_TABLES_CURRENT_BINYAN = 150;
constexpr unsigned ID_TABLES_BY_NUMBER = 59397;
constexpr unsigned ID_VERBS_IN_ONE_TABLE = 152;
constexpr unsigned ID_VERBS_IN_ONE_BINYAN = 164;
// The filter group.
constexpr unsigned ID_FILTER_ALL_FORMS = 146;
constexpr unsigned ID_FILTER_ROOT = 145;
constexpr unsigned ID_FILTER_INFINITIVE = 141;
constexpr unsigned ID_FILTER_PRESENT = 147;
constexpr unsigned ID_FILTER_PAST = 148;
constexpr unsigned ID_FILTER_RUSSIAN_INFINITIVE = 172;
// The options and the rest of the menu bar.
constexpr int ID_HEBREW_INPUT = 134;
constexpr int ID_RUSSIAN_INPUT = 174;
constexpr int ID_COPY_PAGE_TEXT = 135;
constexpr int ID_FONT_ARIAL = 137;
constexpr int ID_FONT_TIMES = 138;
constexpr int ID_FONT_DAVID = 139;
constexpr int ID_FONT_MIRIAM = 140;
constexpr int ID_UI_ENGLISH = 142;
constexpr int ID_UI_RUSSIAN = 143;
constexpr int ID_UI_HEBREW = 144;
constexpr int ID_LEFT_ALIGNED_LIST = 175;
constexpr int ID_ZOOM = 32773;
constexpr int ID_EXIT = 131;
constexpr int ID_GUIDE_ENGLISH = 156;
constexpr int ID_GUIDE_RUSSIAN = 157;
constexpr int ID_GUIDE_HEBREW = 132;
constexpr int ID_CHECK_UPDATES = 32771;
constexpr int ID_APP_ABOUT = 159;
// The English side: input mode and the language of the translation panel.
constexpr int ID_ENGLISH_INPUT = 1001;
constexpr int ID_TRANSLATIONS_RUSSIAN = 1002;
constexpr int ID_TRANSLATIONS_ENGLISH = 1003;
// The learner's aids: transcription, page history, print and save, the on-screen keyboard.
constexpr int ID_SHOW_TRANSCRIPTION = 1004;
constexpr int ID_HISTORY_BACK = 1005;
constexpr int ID_HISTORY_FORWARD = 1006;
constexpr int ID_PRINT_PAGE = 1007;
constexpr int ID_SAVE_PAGE = 1008;
constexpr int ID_HEBREW_KEYBOARD = 1009;
// Menu items that exist but do nothing when chosen.
constexpr int ID_SPARE_1 = 153;
constexpr int ID_SPARE_2 = 154;
constexpr int ID_SPARE_3 = 155;
// The system menu's About item.
constexpr uint32_t IDM_ABOUTBOX = 16;

// Timers on the main dialog, and the search box's layout check.
constexpr unsigned TIMER_SHOW_FIRST = 3757;
constexpr unsigned TIMER_NO_RESULTS = 3758;
constexpr unsigned TIMER_REPLAY_ROW_LINK = 3759;
constexpr unsigned TIMER_RESTORE_SCROLL = 43981;
constexpr unsigned TIMER_LAYOUT_CHECK = 236;

// Interface languages.
constexpr uint32_t UI_ENGLISH = 1;
constexpr uint32_t UI_RUSSIAN = 2;
constexpr uint32_t UI_HEBREW = 3;

}  // namespace quilmora::core
