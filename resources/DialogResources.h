// The program's dialog templates, strings, icon and bitmaps as data, and the one call that
// registers them (with menus 130 and 173) with the framework before any dialog is created.
// Their ids are in core/Ids.h.
#pragma once

#include "core/Ids.h"
#include "ui/DialogTemplate.h"
#include "ui/Menu.h"

namespace quilmora::resources {

ui::DialogTemplate MainDialogTemplate();
ui::DialogTemplate SplashTemplate();
ui::DialogTemplate AboutTemplate();
ui::DialogTemplate TableListTemplate();
// The on-screen Hebrew keyboard: the letter keys of resources/KeyboardLayout.h, backspace
// at the end of the top row, the space bar below.
ui::DialogTemplate HebrewKeyboardTemplate();

// Menus 130 and 173 as framework menus, with the resource's own texts.
ui::Menu MainMenu();
ui::Menu CopyMenu();

// Registers every template, menu, string, bitmap and icon; calling it again is harmless.
void RegisterProgramResources();

}  // namespace quilmora::resources
