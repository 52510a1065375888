// The edit box on a GtkEntry. The framework's Edit holds the text and selection: typed
// characters, Back, Delete, paste, copy and cut go to it as messages (so pre-translation and
// the program's own paste handling see them) and the entry shows the result; caret moves and
// mouse selections are the entry's own and are copied back. A change the entry makes by
// itself (a middle-click paste, a drop) reaches the framework as the person's new text.
#include <algorithm>
#include <string>

#include "ui/Edit.h"
#include "ui/Encoding.h"
#include "ui/Styles.h"
#include "ui/gtk/Fonts.h"
#include "ui/gtk/GtkBackend.h"
#include "ui/gtk/KeyMap.h"
#include "ui/gtk/Peers.h"

namespace quilmora::ui::gtk {

namespace {

// Repaints, syncs focus and wakes the framework through the backend once a signal handler has
// changed the model. Does nothing while no backend is installed, since Instance is then null.
void After() {
    if (GtkBackend* b = GtkBackend::Instance()) {
        b->AfterInput();
    }
}

// The entry and the Edit each hold a copy of the text and selection, so a write to one side is
// signalled back as if it were a new change. m_syncing breaks that loop: SyncFromModel writes
// towards the entry, OnChanged and SelectionToModel towards the Edit, and the signal handlers
// ignore what happens in between.
class EditPeer : public GtkPeer {
  public:
    explicit EditPeer(Window& window) : GtkPeer(window) {
        m_entry = gtk_entry_new();
        // A new widget has a floating reference. Sinking it makes the peer an owner, so the entry
        // outlives its removal from the container in the destructor.
        g_object_ref_sink(m_entry);
        gtk_style_context_add_class(gtk_widget_get_style_context(m_entry), "quilmora");
        gtk_entry_set_input_hints(GTK_ENTRY(m_entry), GTK_INPUT_HINT_NO_EMOJI);
        m_css = gtk_css_provider_new();
        // One step above application priority, so the font set here outranks the sheet
        // GtkBackend::Install adds for the whole screen.
        gtk_style_context_add_provider(gtk_widget_get_style_context(m_entry),
                                       GTK_STYLE_PROVIDER(m_css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
        gtk_widget_add_events(m_entry,
                              GDK_KEY_PRESS_MASK | GDK_BUTTON_PRESS_MASK | GDK_FOCUS_CHANGE_MASK);
        Connect(m_entry, "key-press-event", G_CALLBACK(OnKey), this);
        Connect(m_entry, "paste-clipboard", G_CALLBACK(OnPaste), this);
        Connect(m_entry, "copy-clipboard", G_CALLBACK(OnCopy), this);
        Connect(m_entry, "cut-clipboard", G_CALLBACK(OnCut), this);
        // This signal and the two notify signals also fire for the peer's own writes, already
        // during the SyncFromModel call below, so their handlers have to check m_syncing.
        Connect(m_entry, "changed", G_CALLBACK(OnChanged), this);
        Connect(m_entry, "notify::cursor-position", G_CALLBACK(OnSelection), this);
        Connect(m_entry, "notify::selection-bound", G_CALLBACK(OnSelection), this);
        Connect(m_entry, "focus-in-event", G_CALLBACK(OnFocusIn), this);
        Connect(m_entry, "button-press-event", G_CALLBACK(OnButton), this);
        Connect(m_entry, "button-release-event", G_CALLBACK(OnButton), this);
        Place();
        ApplyStyle();
        SyncFromModel();
        gtk_widget_set_visible(m_entry, (window.GetStyle() & Style::Visible) != 0);
    }

    ~EditPeer() override {
        // Removal drops the container's reference; the peer's own reference goes last and keeps
        // m_entry valid until then.
        if (GtkWidget* parent = gtk_widget_get_parent(m_entry)) {
            gtk_container_remove(GTK_CONTAINER(parent), m_entry);
        }
        g_object_unref(m_css);
        g_object_unref(m_entry);
    }

    GtkWidget* Widget() const override { return m_entry; }

    // Text and selection are synced whatever changed. That is cheap and harmless because
    // SyncFromModel compares before it writes; the style is reapplied only for its own flags.
    void Update(unsigned what) override {
        GtkPeer::Update(what);
        if ((what & (Change::Style | Change::Font)) != 0) {
            ApplyStyle();
        }
        SyncFromModel();
    }

    void Paint() override { GtkPeer::Paint(); }

  private:
    Edit& TheEdit() const { return static_cast<Edit&>(m_window); }

    void ApplyStyle() {
        const std::uint32_t style = m_window.GetStyle();
        const std::uint32_t ex = m_window.GetExStyle();
        const bool rtl = (ex & ExStyle::RtlReading) != 0;
        // Alignment 0 is the start of the line and 1 its end. Left-to-right with right alignment
        // gives 1.0; right-to-left with right alignment gives 0.0, the right edge there;
        // right-to-left without it gives 1.0, the left edge.
        const bool right = (style & Style::RightText) != 0 || (ex & ExStyle::Right) != 0;
        gtk_widget_set_direction(m_entry, rtl ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR);
        // The entry mirrors its alignment in a right-to-left widget.
        gtk_entry_set_alignment(GTK_ENTRY(m_entry), right != rtl ? 1.0f : 0.0f);
        // Loading replaces the provider's earlier contents, so repeated calls don't pile up rules.
        const std::string css = "entry { " + CssFontOf(m_window.GetFont()) + " }";
        gtk_css_provider_load_from_data(m_css, css.c_str(), -1, nullptr);
        gtk_widget_set_sensitive(m_entry, (style & Style::Disabled) == 0);
        GtkStyleContext* context = gtk_widget_get_style_context(m_entry);
        if (TheEdit().HasErrorLook()) {
            gtk_style_context_add_class(context, GTK_STYLE_CLASS_ERROR);
        } else {
            gtk_style_context_remove_class(context, GTK_STYLE_CLASS_ERROR);
        }
    }

    // Copies the Edit's state into the entry. Text goes before selection, because setting the text
    // moves the caret and positions are limited by the text's length. Equal text is not written
    // again, as that would lose the caret for nothing.
    void SyncFromModel() {
        m_syncing = true;
        const std::string text = TheEdit().GetText();
        if (text != gtk_entry_get_text(GTK_ENTRY(m_entry))) {
            gtk_entry_set_text(GTK_ENTRY(m_entry), text.c_str());
        }
        int a = 0;
        int b = 0;
        TheEdit().GetSel(a, b);
        int ga = 0;
        int gb = 0;
        const bool has = gtk_editable_get_selection_bounds(GTK_EDITABLE(m_entry), &ga, &gb);
        // No selection means the caret stands for both ends: a caret at 3 is compared as 3, 3, the
        // form in which GetSel reports an empty selection.
        if (!has) {
            ga = gb = gtk_editable_get_position(GTK_EDITABLE(m_entry));
        }
        if (ga != a || gb != b) {
            if (a == b) {
                gtk_editable_set_position(GTK_EDITABLE(m_entry), a);
            } else {
                gtk_editable_select_region(GTK_EDITABLE(m_entry), a, b);
            }
        }
        m_syncing = false;
    }

    // The opposite direction of SyncFromModel: the entry's caret or selection goes to the Edit,
    // and only if it differs.
    void SelectionToModel() {
        int a = 0;
        int b = 0;
        if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(m_entry), &a, &b)) {
            a = b = gtk_editable_get_position(GTK_EDITABLE(m_entry));
        }
        int ma = 0;
        int mb = 0;
        TheEdit().GetSel(ma, mb);
        if (ma != a || mb != b) {
            m_syncing = true;
            TheEdit().SetSel(a, b);
            m_syncing = false;
        }
    }

    // TRUE consumes the key; FALSE lets the entry handle it by itself.
    static gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer self) {
        auto* peer = static_cast<EditPeer*>(self);
        Window& w = peer->m_window;
        const int key = FrameworkKey(e);
        const bool command = HasCommandModifier(e);
        switch (key) {
            case Key::Left:
            case Key::Right:
            case Key::Home:
            case Key::End:
                return FALSE;  // the entry moves the caret; the selection is copied back
            case Key::Insert:
                return FALSE;  // Shift+Insert and Ctrl+Insert come back as paste and copy
            default:
                break;
        }
        // Enter, Escape and Tab go to the framework even with a modifier held; other modified keys
        // stop here.
        if (command && key != Key::Enter && key != Key::Escape && key != Key::Tab) {
            // Select all is done in the model, and TRUE keeps the entry from running a binding of
            // its own.
            if ((e->state & GDK_CONTROL_MASK) != 0 && key == 'A') {
                TheEditOf(w).SetSel(0, -1);
                After();
                return TRUE;
            }
            return FALSE;  // Ctrl+C, V, X reach the clipboard signals; Alt the mnemonics
        }
        // A handled key must not reach the entry as well, or the character would be typed twice.
        return DeliverKeyPress(w, e, true) ? TRUE : FALSE;
    }

    static Edit& TheEditOf(Window& w) { return static_cast<Edit&>(w); }

    // Stopping the emission keeps GTK's default handler, which runs after this one, from inserting
    // the clipboard text a second time.
    static void OnPaste(GtkEntry* entry, gpointer self) {
        g_signal_stop_emission_by_name(entry, "paste-clipboard");
        static_cast<EditPeer*>(self)->m_window.DeliverInput(Message::Of(MsgId::Paste));
        After();
    }

    static void OnCopy(GtkEntry* entry, gpointer self) {
        g_signal_stop_emission_by_name(entry, "copy-clipboard");
        static_cast<EditPeer*>(self)->m_window.Send(Message::Of(MsgId::Copy));
        After();
    }

    static void OnCut(GtkEntry* entry, gpointer self) {
        g_signal_stop_emission_by_name(entry, "cut-clipboard");
        Window& w = static_cast<EditPeer*>(self)->m_window;
        // Copy comes first: Delete removes the selection it reads.
        w.Send(Message::Of(MsgId::Copy));
        w.DeliverInput(Message::KeyDown(Key::Delete));
        After();
    }

    static void OnChanged(GtkEditable* editable, gpointer self) {
        auto* peer = static_cast<EditPeer*>(self);
        if (peer->m_syncing) {
            return;
        }
        // Copied into a string first, since the entry's buffer may be replaced while the Edit
        // takes the new text.
        const std::string text = gtk_entry_get_text(GTK_ENTRY(editable));
        peer->m_syncing = true;
        peer->TheEdit().ReplaceAll(text);
        peer->m_syncing = false;
        // Replacing the text can move the Edit's selection, so the entry's is copied over
        // afterwards, outside the guard.
        peer->SelectionToModel();
        After();
    }

    // One mouse selection can notify both properties; the second call finds equal values and
    // changes nothing.
    static void OnSelection(GObject*, GParamSpec*, gpointer self) {
        auto* peer = static_cast<EditPeer*>(self);
        if (!peer->m_syncing) {
            peer->SelectionToModel();
        }
    }

    // Returns FALSE so the entry still handles the focus and shows its caret.
    static gboolean OnFocusIn(GtkWidget*, GdkEvent*, gpointer self) {
        if (GtkBackend* b = GtkBackend::Instance()) {
            b->FocusFromToolkit(static_cast<EditPeer*>(self)->m_window);
        }
        return FALSE;
    }

    static gboolean OnButton(GtkWidget* widget, GdkEventButton* e, gpointer self) {
        auto* peer = static_cast<EditPeer*>(self);
        // GDK sends a double click as press, release, press, double press, release. Dropping the
        // double press leaves the framework two downs and two ups, while the entry still sees it
        // and selects the word.
        if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) {
            return FALSE;
        }
        const bool down = e->type == GDK_BUTTON_PRESS;
        MsgId id = MsgId::Null;
        if (e->button == 1) {
            id = down ? MsgId::LButtonDown : MsgId::LButtonUp;
        } else if (e->button == 3) {
            id = down ? MsgId::RButtonDown : MsgId::RButtonUp;
        }
        // Other buttons stay with the entry; a middle-click paste then arrives through OnChanged.
        if (id == MsgId::Null) {
            return FALSE;
        }
        const bool dispatched = peer->m_window.DeliverInput(
            Message::Mouse(id, ClientPointOf(peer->m_window, e->x, e->y)));
        // If the press was not dispatched, the entry's own press handler is skipped and its focus
        // grab with it, so focus is taken here in both cases.
        if (down && e->button == 1) {
            gtk_widget_grab_focus(widget);
        }
        After();
        // Inverted on purpose: a dispatched click goes on to the entry, which places the caret;
        // one that was not is consumed.
        return dispatched ? FALSE : TRUE;
    }

    GtkWidget* m_entry = nullptr;
    GtkCssProvider* m_css = nullptr;
    bool m_syncing = false;
};

}  // namespace

std::unique_ptr<GtkPeer> MakeEditPeer(Window& window) {
    return std::make_unique<EditPeer>(window);
}

}  // namespace quilmora::ui::gtk
