/*
 * Keeps the program's resources in one store shared by the whole process and looks them up by
 * integer id. Templates, menus, strings and bitmaps registered again under a used id replace the
 * earlier entry, and a lookup sees just what was registered before it.
 */
#include "ui/Resources.h"

#include "ui/detail/ResourceStore.h"

namespace quilmora::ui {

namespace detail {

ResourceStore& TheResourceStore() {
    // Built on the first call, so code that registers resources during static initialisation finds
    // a constructed store.
    static ResourceStore store;
    return store;
}

}  // namespace detail

namespace {

detail::ResourceStore& TheStore() {
    return detail::TheResourceStore();
}

}  // namespace

void RegisterDialogTemplate(DialogTemplate dialogTemplate) {
    const int id = dialogTemplate.id;
    TheStore().dialogs[id] = std::move(dialogTemplate);
}

// Points at the stored template itself, so registering the same id again changes what an earlier
// caller sees.
const DialogTemplate* FindDialogTemplate(int id) {
    auto& d = TheStore().dialogs;
    auto it = d.find(id);
    return it != d.end() ? &it->second : nullptr;
}

void RegisterMenu(int id, const Menu& menu) {
    TheStore().menus[id] = menu.Clone();
}

std::unique_ptr<Menu> LoadMenu(int id) {
    auto& m = TheStore().menus;
    auto it = m.find(id);
    return it != m.end() ? it->second->Clone() : nullptr;
}

void RegisterString(int id, std::string utf8) {
    TheStore().strings[id] = std::move(utf8);
}

std::string LoadString(int id) {
    auto& s = TheStore().strings;
    auto it = s.find(id);
    return it != s.end() ? it->second : std::string();
}

void RegisterBitmap(int id, Size size) {
    TheStore().bitmaps[id] = size;
}

Size BitmapSize(int id) {
    auto& b = TheStore().bitmaps;
    auto it = b.find(id);
    return it != b.end() ? it->second : Size{};
}

void RegisterIcon(int id) {
    TheStore().icons.insert(id);
}

}  // namespace quilmora::ui
