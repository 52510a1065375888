/*
 * Builds resource names from picture ids, loads the pictures from the embedded bundle and keeps
 * them in one cache for the program's lifetime. Icon 177 at 32 pixels, for instance, is looked up
 * as "icon177-32.png".
 */
#include "ui/gtk/Images.h"

#include <gio/gio.h>

#include <map>
#include <string>

extern "C" GResource* quilmora_images_get_resource(void);

namespace quilmora::ui::gtk {

namespace {

GdkPixbuf* Load(const std::string& name) {
    static std::map<std::string, GdkPixbuf*> cache;
    auto it = cache.find(name);
    if (it != cache.end()) {
        return it->second;
    }
    static bool registered = false;
    if (!registered) {
        g_resources_register(quilmora_images_get_resource());
        registered = true;
    }
    const std::string path = "/org/quilmora/images/" + name;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_resource(path.c_str(), nullptr);
    // A failed load is cached as null too, so a missing picture is not tried again.
    cache[name] = pixbuf;
    return pixbuf;
}

}  // namespace

GdkPixbuf* BitmapPixbuf(int id) {
    return Load("bitmap" + std::to_string(id) + ".png");
}

GdkPixbuf* IconPixbuf(int id, int size) {
    return Load("icon" + std::to_string(id) + "-" + std::to_string(size) + ".png");
}

GList* IconPixbufList(int id) {
    GList* list = nullptr;
    for (int size : {16, 32, 48, 128}) {
        if (GdkPixbuf* p = IconPixbuf(id, size)) {
            // The list takes no reference; callers free the list, not its pixbufs.
            list = g_list_append(list, p);
        }
    }
    return list;
}

}  // namespace quilmora::ui::gtk
