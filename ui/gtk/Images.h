// Bitmaps 162, 163, 181 and icon 177, compiled into the program as a GResource bundle.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace quilmora::ui::gtk {

// The picture of bitmap `id`, owned by the cache (null when there is none).
GdkPixbuf* BitmapPixbuf(int id);
// Icon `id` at `size` pixels (16, 32, 48 or 128), owned by the cache (null when none).
GdkPixbuf* IconPixbuf(int id, int size);
// Every size of icon `id`, for a window's icon list (a new list of borrowed pixbufs).
GList* IconPixbufList(int id);

}  // namespace quilmora::ui::gtk
