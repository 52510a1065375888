/*
 * Translates GDK key events into the framework's key codes and into typed characters. FrameworkKey
 * identifies the key, trying the event's own symbol before the key's position, while TypedChar
 * yields the text it enters. A single event can give both, one of them, or neither, with 0 meaning
 * none.
 */
#include "ui/gtk/KeyMap.h"

#include "ui/Message.h"

namespace quilmora::ui::gtk {

namespace {

// Keypad variants share the code of the main key, and 0 means the symbol has no framework key.
int KeyOfKeyval(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            return Key::Enter;
        case GDK_KEY_Escape:
            return Key::Escape;
        case GDK_KEY_Tab:
        case GDK_KEY_KP_Tab:
        case GDK_KEY_ISO_Left_Tab:
            return Key::Tab;
        case GDK_KEY_BackSpace:
            return Key::Back;
        case GDK_KEY_space:
        case GDK_KEY_KP_Space:
            return Key::Space;
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            return Key::Up;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            return Key::Down;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left:
            return Key::Left;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right:
            return Key::Right;
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up:
            return Key::PageUp;
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down:
            return Key::PageDown;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home:
            return Key::Home;
        case GDK_KEY_End:
        case GDK_KEY_KP_End:
            return Key::End;
        case GDK_KEY_Insert:
        case GDK_KEY_KP_Insert:
            return Key::Insert;
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete:
            return Key::Delete;
        default:
            break;
    }
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) {
        // The F keys are consecutive in GDK, so F5 gives Key::F1 + 4.
        return Key::F1 + static_cast<int>(keyval - GDK_KEY_F1);
    }
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) {
        // Both letter cases give the capital's code: 'c' becomes 'A' + 2, which is 'C'.
        return 'A' + static_cast<int>(keyval - GDK_KEY_a);
    }
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) {
        return static_cast<int>(keyval);
    }
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) {
        return static_cast<int>(keyval);
    }
    return 0;
}

}  // namespace

int FrameworkKey(const GdkEventKey* event) {
    if (const int key = KeyOfKeyval(event->keyval); key != 0) {
        return key;
    }
    // A letter of another group keeps the code of its key's place (group 0).
    guint base = 0;
    // The lookup ignores the modifiers held, so it also helps with shifted symbols: on a US layout
    // Shift+1 arrives as '!', which has no code, and is found again as '1'.
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event->window));
    if (gdk_keymap_translate_keyboard_state(keymap, event->hardware_keycode,
                                            static_cast<GdkModifierType>(0), 0, &base, nullptr,
                                            nullptr, nullptr)) {
        return KeyOfKeyval(base);
    }
    return 0;
}

// MOD1 is normally Alt. Shift is left out because it takes part in ordinary typing.
bool HasCommandModifier(const GdkEventKey* event) {
    return (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0;
}

char32_t TypedChar(const GdkEventKey* event) {
    if (HasCommandModifier(event)) {
        return 0;
    }
    const guint32 c = gdk_keyval_to_unicode(event->keyval);
    // Control codes below 32 and 127 are not text, and the lower bound also drops the 0 that GDK
    // returns for keys without a character.
    return c >= 32 && c != 127 ? static_cast<char32_t>(c) : 0;
}

}  // namespace quilmora::ui::gtk
