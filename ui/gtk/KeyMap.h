// Toolkit key events as the framework's key codes and typed characters.
#pragma once

#include <gdk/gdk.h>

namespace quilmora::ui::gtk {

// The framework key code of a key press (Key:: values, upper-case letters and digits of the
// key's place on a US keyboard, whatever the active group); 0 when it has none.
int FrameworkKey(const GdkEventKey* event);
// The character a key press types (0 for none: control keys, Ctrl or Alt held).
char32_t TypedChar(const GdkEventKey* event);
// Modifier states as the framework does not see them: Ctrl or Alt held.
bool HasCommandModifier(const GdkEventKey* event);

}  // namespace quilmora::ui::gtk
