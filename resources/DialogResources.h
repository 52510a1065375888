// The program's dialog templates, strings, icon and bitmaps as data, and the one call that
// registers them (with menus 130 and 173) with the framework before any dialog is created.
#pragma once

#include "ui/DialogTemplate.h"
#include "ui/Menu.h"

namespace quilmora::resources {

constexpr int IDD_TARNEL_DIALOG = 102;
constexpr int IDD_SPLASH = 170;
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_TABLE_LIST = 171;

constexpr int IDR_MAINMENU = 130;
constexpr int IDR_COPY_MENU = 173;

constexpr int IDS_ABOUTBOX = 101;

constexpr int IDI_MAINFRAME = 177;
constexpr int IDB_LIST_LABEL = 162;    // "Verb list:" above the list
constexpr int IDB_SEARCH_LABEL = 163;  // "Verb:" above the search box
constexpr int IDB_SPLASH = 181;

// Control ids of the main dialog.
constexpr int IDC_BROWSER = 1001;
constexpr int IDC_SEARCH = 1002;
constexpr int IDC_LIST = 1004;
constexpr int IDC_PROGRESS = 1010;
constexpr int IDC_STATUS = 1011;
constexpr int IDC_FRAME = 1012;
constexpr int IDC_VERSION = 1013;
constexpr int IDC_SEARCH_LABEL = 1014;
constexpr int IDC_LIST_LABEL = 1015;

ui::DialogTemplate MainDialogTemplate();
ui::DialogTemplate SplashTemplate();
ui::DialogTemplate AboutTemplate();
ui::DialogTemplate TableListTemplate();

// Menus 130 and 173 as framework menus, with the resource's own texts.
ui::Menu MainMenu();
ui::Menu CopyMenu();

// Registers every template, menu, string, bitmap and icon; calling it again is harmless.
void RegisterProgramResources();

}  // namespace quilmora::resources
