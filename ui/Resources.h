// The program's resources as the framework finds them by id: dialog templates, menus,
// strings, bitmaps and icons. The program registers them at start (resources/ holds the
// data); a dialog is created from the template registered under its id.
#pragma once

#include <memory>
#include <string>

#include "ui/DialogTemplate.h"
#include "ui/Geometry.h"
#include "ui/Menu.h"

namespace quilmora::ui {

void RegisterDialogTemplate(DialogTemplate dialogTemplate);
const DialogTemplate* FindDialogTemplate(int id);

void RegisterMenu(int id, const Menu& menu);
// A fresh copy of menu `id`, or null.
std::unique_ptr<Menu> LoadMenu(int id);

void RegisterString(int id, std::string utf8);
// The string resource (UTF-8), empty when there is none.
std::string LoadString(int id);

// Bitmaps and icons are known by id and pixel size; the backend finds the picture itself.
void RegisterBitmap(int id, Size size);
Size BitmapSize(int id);  // 0 x 0 when unknown
void RegisterIcon(int id);

}  // namespace quilmora::ui
