// Framework-internal: the store behind ui/Resources.h, one per process.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "ui/DialogTemplate.h"
#include "ui/Geometry.h"
#include "ui/Menu.h"

namespace quilmora::ui::detail {

struct ResourceStore {
    std::map<int, DialogTemplate> dialogs;
    std::map<int, std::unique_ptr<Menu>> menus;
    std::map<int, std::string> strings;
    std::map<int, Size> bitmaps;
    std::set<int> icons;
};

ResourceStore& TheResourceStore();

}  // namespace quilmora::ui::detail
