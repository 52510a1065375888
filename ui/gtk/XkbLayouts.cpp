/*
 * Turns the X server's keyboard groups into layout handles, switches groups and reports group
 * changes to a callback. A switch is a request to the server; its outcome comes back later as an
 * XKB state event, which Filter classes as the program's own, the person's or a silent revert.
 * That rests on m_expectedGroup and m_silentGroup, which are set before the group is locked.
 * Handles are rebuilt from the server's symbols name on each lookup, and a handle's index in that
 * list is its group number.
 */
#include "ui/gtk/XkbLayouts.h"

#include <X11/XKBlib.h>
#include <gdk/gdkx.h>

#include <string>

#include "ui/gtk/XkbSymbols.h"

namespace quilmora::ui::gtk {

namespace {

Display* Dpy(void* d) {
    return static_cast<Display*>(d);
}

}  // namespace

XkbLayouts::XkbLayouts(GdkDisplay* display,
                       std::function<void(std::uint32_t, bool, std::uint32_t)> onChange)
    : m_onChange(std::move(onChange)) {
    // Leaves m_display null, which the other methods take as no layouts: empty lists, handle 0,
    // group -1.
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) {
        return;
    }
    Display* dpy = GDK_DISPLAY_XDISPLAY(display);
    int opcode = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(dpy, &opcode, &m_eventBase, &error, &major, &minor)) {
        return;
    }
    m_display = dpy;
    XkbSelectEventDetails(dpy, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
    // Seeds the previous group, so the first change reported can name the layout that was active
    // before it.
    m_lastGroup = ActiveGroup();
    // A null window makes the filter see the events of all windows; the removal has to pass the
    // same function and data.
    gdk_window_add_filter(nullptr, Filter, this);
}

XkbLayouts::~XkbLayouts() {
    if (m_display != nullptr) {
        gdk_window_remove_filter(nullptr, Filter, this);
    }
}

std::vector<std::uint32_t> XkbLayouts::Handles() {
    std::vector<std::uint32_t> out;
    if (m_display == nullptr) {
        return out;
    }
    Display* dpy = Dpy(m_display);
    XkbDescPtr desc = XkbAllocKeyboard();
    if (desc == nullptr) {
        return out;
    }
    std::string symbols;
    if (XkbGetNames(dpy, XkbSymbolsNameMask, desc) == Success && desc->names != nullptr &&
        desc->names->symbols != None) {
        if (char* name = XGetAtomName(dpy, desc->names->symbols)) {
            symbols = name;
            XFree(name);
        }
    }
    XkbFreeKeyboard(desc, 0, True);
    const std::vector<std::string> groups = GroupLayouts(symbols);
    // With "pc+us+il:2" the groups are us and il, so the result is kLayoutUs at index 0 and
    // kLayoutHebrew at index 1.
    for (size_t i = 0; i < groups.size(); ++i) {
        out.push_back(LayoutHandle(groups[i], static_cast<int>(i)));
    }
    return out;
}

int XkbLayouts::ActiveGroup() {
    if (m_display == nullptr) {
        return -1;
    }
    XkbStateRec state{};
    if (XkbGetState(Dpy(m_display), XkbUseCoreKbd, &state) != Success) {
        return -1;
    }
    return state.group;
}

std::uint32_t XkbLayouts::Active() {
    const int group = ActiveGroup();
    const std::vector<std::uint32_t> handles = Handles();
    return group >= 0 && static_cast<size_t>(group) < handles.size()
               ? handles[static_cast<size_t>(group)]
               : 0;
}

std::vector<std::uint32_t> XkbLayouts::Installed() {
    return Handles();
}

bool XkbLayouts::Lock(int group) {
    // Needs a non-null m_display, which the callers check directly or through a non-empty
    // Handles().
    if (!XkbLockGroup(Dpy(m_display), XkbUseCoreKbd, static_cast<unsigned>(group))) {
        return false;
    }
    // Sends the buffered request now; true therefore means it was sent, not that the group has
    // changed yet.
    XFlush(Dpy(m_display));
    return true;
}

bool XkbLayouts::Activate(std::uint32_t layout) {
    const std::vector<std::uint32_t> handles = Handles();
    for (size_t i = 0; i < handles.size(); ++i) {
        if (handles[i] == layout) {
            const int group = static_cast<int>(i);
            // Must come before m_expectedGroup is set: with no event to clear it, a later switch
            // to this group by the person would pass for the program's own.
            if (group == ActiveGroup()) {
                return true;  // the server reports nothing for no change
            }
            m_expectedGroup = group;
            return Lock(group);
        }
    }
    return false;
}

bool XkbLayouts::LockGroupAsPerson(int group) {
    if (m_display == nullptr) {
        return false;
    }
    m_expectedGroup = -1;
    return Lock(group);
}

void XkbLayouts::Revert(std::uint32_t layout) {
    const std::vector<std::uint32_t> handles = Handles();
    for (size_t i = 0; i < handles.size(); ++i) {
        // The active group is skipped because no event would follow to use up m_silentGroup.
        if (handles[i] == layout && static_cast<int>(i) != ActiveGroup()) {
            m_silentGroup = static_cast<int>(i);
            Lock(static_cast<int>(i));
            return;
        }
    }
}

GdkFilterReturn XkbLayouts::Filter(GdkXEvent* xevent, GdkEvent*, gpointer self) {
    auto* layouts = static_cast<XkbLayouts*>(self);
    auto* event = static_cast<XEvent*>(xevent);
    if (event->type != layouts->m_eventBase) {
        return GDK_FILTER_CONTINUE;
    }
    auto* xkb = reinterpret_cast<XkbEvent*>(event);
    if (xkb->any.xkb_type != XkbStateNotify || (xkb->state.changed & XkbGroupStateMask) == 0) {
        return GDK_FILTER_CONTINUE;
    }
    const int group = xkb->state.group;
    const int previous = layouts->m_lastGroup;
    // Updated even for a silent revert, so the next reported change names the restored layout as
    // its previous one.
    layouts->m_lastGroup = group;
    if (group == layouts->m_silentGroup) {
        layouts->m_silentGroup = -1;
        return GDK_FILTER_CONTINUE;
    }
    const bool own = group == layouts->m_expectedGroup;
    // Any reported change uses up the expectation, whether or not it matched.
    layouts->m_expectedGroup = -1;
    const std::vector<std::uint32_t> handles = layouts->Handles();
    auto handleOf = [&](int g) {
        return g >= 0 && static_cast<size_t>(g) < handles.size() ? handles[static_cast<size_t>(g)]
                                                                 : 0u;
    };
    struct Change {
        XkbLayouts* layouts;
        std::uint32_t layout;
        bool own;
        std::uint32_t previous;
    };
    // Delivered on the next turn, outside GDK's event translation.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            auto* c = static_cast<Change*>(data);
            c->layouts->m_onChange(c->layout, c->own, c->previous);
            return G_SOURCE_REMOVE;
        },
        new Change{layouts, handleOf(group), own, handleOf(previous)},
        [](gpointer data) { delete static_cast<Change*>(data); });
    return GDK_FILTER_CONTINUE;
}

}  // namespace quilmora::ui::gtk
