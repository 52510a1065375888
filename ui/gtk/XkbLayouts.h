// Keyboard layouts as XKB groups of the X server: the active group, locking a group, and the
// group changes the server reports (whoever made them). Without an X11 display (Wayland) no
// layout is known: nothing is active and nothing can be activated.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace quilmora::ui::gtk {

class XkbLayouts {
  public:
    // `onChange(layout, ownActivation, previousLayout)` runs on the UI thread after the
    // server reported a group change.
    XkbLayouts(GdkDisplay* display,
               std::function<void(std::uint32_t, bool, std::uint32_t)> onChange);
    ~XkbLayouts();
    XkbLayouts(const XkbLayouts&) = delete;
    XkbLayouts& operator=(const XkbLayouts&) = delete;

    bool Available() const { return m_display != nullptr; }
    std::uint32_t Active();
    bool Activate(std::uint32_t layout);
    std::vector<std::uint32_t> Installed();
    // Locks a group by index, reporting the change as the person's (tests use this).
    bool LockGroupAsPerson(int group);
    // Puts back a layout whose switch the program refused, reporting nothing.
    void Revert(std::uint32_t layout);

  private:
    static GdkFilterReturn Filter(GdkXEvent* xevent, GdkEvent* event, gpointer self);
    std::vector<std::uint32_t> Handles();
    int ActiveGroup();
    bool Lock(int group);

    void* m_display = nullptr;  // Display*
    int m_eventBase = 0;
    int m_expectedGroup = -1;
    int m_silentGroup = -1;
    int m_lastGroup = 0;
    std::function<void(std::uint32_t, bool, std::uint32_t)> m_onChange;
};

}  // namespace quilmora::ui::gtk
