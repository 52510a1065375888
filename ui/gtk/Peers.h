// The toolkit side of framework windows. A peer owns its widgets and the signal handlers it
// connected (disconnected when the peer goes), places itself in its dialog's GtkFixed and
// shows the window's state again when the framework reports a change.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "ui/Window.h"

namespace quilmora::ui::gtk {

class GtkPeer : public WindowPeer {
  public:
    explicit GtkPeer(Window& window) : m_window(window) {}
    ~GtkPeer() override;
    GtkPeer(const GtkPeer&) = delete;
    GtkPeer& operator=(const GtkPeer&) = delete;

    Window& GetWindow() const { return m_window; }
    // The outermost widget, placed in the parent's container.
    virtual GtkWidget* Widget() const = 0;
    // The widget that takes the keyboard focus.
    virtual GtkWidget* FocusWidget() const { return Widget(); }
    // The container of child controls (top-level windows only).
    virtual GtkFixed* Container() const { return nullptr; }
    // Shows what changed (Change:: flags).
    virtual void Update(unsigned what);
    // The framework asks for a paint now.
    virtual void Paint();

    // Connects a signal of `instance`; disconnected in the destructor.
    void Connect(gpointer instance, const char* signal, GCallback callback, gpointer data);

  protected:
    // Places the widget at the window's rectangle inside the nearest ancestor container.
    void Place();
    // The widget's size for the window's rectangle (a picture keeps its bitmap's size).
    virtual Size WidgetSize(const Rect& rect) const { return {rect.Width(), rect.Height()}; }
    Window& m_window;

  private:
    struct Handler {
        gpointer instance;
        gulong id;
    };
    std::vector<Handler> m_handlers;
    bool m_placed = false;
    int m_x = -1;
    int m_y = -1;
};

// The peer of a window, or null.
GtkPeer* PeerOf(const Window& window);

std::unique_ptr<GtkPeer> MakeTopLevelPeer(Window& window);
std::unique_ptr<GtkPeer> MakeCanvasPeer(Window& window);
std::unique_ptr<GtkPeer> MakeEditPeer(Window& window);
std::unique_ptr<GtkPeer> MakeStaticPeer(Window& window);
std::unique_ptr<GtkPeer> MakeProgressPeer(Window& window);
std::unique_ptr<GtkPeer> MakeButtonPeer(Window& window);
std::unique_ptr<GtkPeer> MakeBrowserPeer(Window& window);
// Shows a progress position stored since the last look (other peers: nothing).
void PollProgress(GtkPeer& peer);

// Top-level helpers used by the backend.
GtkWindow* ToplevelWindowOf(const Window& window);
void SetMenuBarOf(Window& dialog, GtkWidget* menuBar);
GtkWidget* MenuBarOf(const Window& dialog);
bool AnyToplevelActive();
std::vector<Window*> VisibleUndrawnToplevels();
int VisibleToplevelCount();
// Gives the top-level windows made and not shown yet their toolkit windows (and those of the
// controls they show), so that showing one later costs only its mapping.
void RealizeHiddenToplevels();

// Client point of a widget-relative point for `window` (the frame insets taken off).
Point ClientPointOf(const Window& window, double x, double y);
// A key press as the framework's KeyDown (and Char for a typed character), through
// pre-translation. Returns true when the framework took the key.
bool DeliverKeyPress(Window& window, const GdkEventKey* event, bool typedText);

}  // namespace quilmora::ui::gtk
