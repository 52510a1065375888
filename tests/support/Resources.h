// Forgets every resource registered (ui/Resources.h), so that a test starts from none.
#pragma once

#include "ui/detail/ResourceStore.h"

namespace quilmora::test {

inline void ClearResources() {
    ui::detail::ResourceStore& store = ui::detail::TheResourceStore();
    store.dialogs.clear();
    store.menus.clear();
    store.strings.clear();
    store.bitmaps.clear();
    store.icons.clear();
}

}  // namespace quilmora::test
