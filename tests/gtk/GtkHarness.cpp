/*
 * Starts the whole program inside a test, lets a test body act on the shown dialog, and feeds it
 * input through the X server. RunProgramIn installs the backend, starts a timer and enters
 * InitInstance; the timer runs the body once the dialog is visible and then closes it, which lets
 * InitInstance return. The helpers for waiting, script and input use the installed backend or the
 * default display, so they belong inside a body. Shell requests are gathered in a vector shared by
 * the runs, which a new run empties.
 */
#include "GtkHarness.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>

#include "app/TarnelApp.h"
#include "core/Globals.h"
#include "core/WordLists.h"
#include "ui/gtk/Peers.h"

namespace quilmora::gtk::test {

using app::CTarnelApp;
using app::CTarnelDlg;
using core::InputMode;
using core::IsWordInput;
using core::SearchWordsFor;
using db::RuSearchDb;
using db::SearchEntry;
using db::VerbRecord;

namespace {

// Emptied at the start of a run and not at its end, so a test can still read it after the program
// has gone.
std::vector<std::string> g_shell;

Display* Dpy() {
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

// The desktop remembers settings: every run of a test keeps them in a fresh folder of its
// own, never in the person's, and starts from the start values.
class FreshSettingsFolder {
  public:
    FreshSettingsFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quilmora-settings-XXXXXX").string();
        // mkdtemp writes the final name into the pattern itself. If it fails, the path stays empty
        // and the variable is left alone.
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
            setenv("QUILMORA_CONFIG_DIR", m_path.c_str(), 1);
        }
    }
    ~FreshSettingsFolder() {
        unsetenv("QUILMORA_CONFIG_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    FreshSettingsFolder(const FreshSettingsFolder&) = delete;
    FreshSettingsFolder& operator=(const FreshSettingsFolder&) = delete;

  private:
    std::string m_path;
};

// What the timer needs to reach the body. It lives on the stack of RunProgramIn, so the timer must
// not outlive that call.
struct Pending {
    std::function<void(CTarnelDlg&, Backend&)> body;
    Backend* backend = nullptr;
    CTarnelApp* app = nullptr;
    bool ran = false;
};

}  // namespace

int RunProgram(const std::function<void(CTarnelDlg&, Backend&)>& body) {
    return RunProgramIn(std::string(QUILMORA_PROGRAM_DIR) + "/", body);
}

int RunProgramIn(const std::string& folder, const std::function<void(CTarnelDlg&, Backend&)>& body,
                 std::vector<Backend::MessageBoxRecord>* boxes) {
    // Declared first and so destroyed last: the folder is removed after the program and the
    // backend have gone.
    const FreshSettingsFolder settings;
    Backend backend;
    int argc = 0;
    if (!backend.Install(&argc, nullptr)) {
        return -100;
    }
    backend.SetModulePath(folder + "Dravon");
    backend.SetAutoAnswerMessageBoxes(true);
    g_shell.clear();
    backend.SetShellHandler([](const std::string& uri) {
        g_shell.push_back(uri);
        return true;
    });
    CTarnelApp app;
    Pending pending{body, &backend, &app};
    const guint poll = g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
            auto* p = static_cast<Pending*>(data);
            CTarnelDlg* dlg = p->app->MainDialog();
            // The timer starts before the dialog exists, so it keeps asking until there is a
            // created and visible one.
            if (p->ran || dlg == nullptr || !dlg->IsCreated() || !dlg->IsWindowVisible()) {
                return G_SOURCE_CONTINUE;
            }
            p->ran = true;
            p->body(*dlg, *p->backend);
            // A body may have closed the dialog itself; Close is sent only to one that still runs.
            if (dlg->IsCreated() && !dlg->IsEnded()) {
                dlg->Send(ui::Message::Of(ui::MsgId::Close));
            }
            return G_SOURCE_REMOVE;
        },
        &pending);
    app.InitInstance();
    // When start-up ended before the window showed, the timer is still there and points at a
    // local, so it is removed. After a run of the body it has removed itself and its id is no
    // longer valid.
    if (!pending.ran) {
        g_source_remove(poll);
    }
    if (boxes != nullptr) {
        *boxes = backend.MessageBoxes();
    }
    backend.Uninstall();
    return app.ExitCode();
}

const std::vector<std::string>& ShellRequests() {
    return g_shell;
}

bool WaitFor(const std::function<bool()>& done, unsigned ms) {
    return Backend::Instance()->PumpUntil(done, ms);
}

void Pump(unsigned ms) {
    Backend::Instance()->Pump(ms);
}

ui::gtk::WebEngine& Engine(CTarnelDlg& dlg) {
    auto* engine = dynamic_cast<ui::gtk::WebEngine*>(dlg.Browser().Engine());
    if (engine == nullptr) {
        std::abort();  // the desktop backend always gives the browser a WebKit engine
    }
    return *engine;
}

std::string Eval(CTarnelDlg& dlg, const std::string& script) {
    std::string result;
    Engine(dlg).EvaluateForTest(script, result);
    return result;
}

bool WaitForVerbPage(CTarnelDlg& dlg, unsigned ms) {
    return WaitFor(
        [&] {
            return Engine(dlg).Loaded() &&
                   Eval(dlg, "document.body.innerHTML.indexOf('vcf_e') >= 0") == "true";
        },
        ms);
}

bool ElementCentre(CTarnelDlg& dlg, const std::string& selector, int& x, int& y) {
    const std::string r =
        Eval(dlg, "(function(){var e=document.querySelector(" + std::string("'") + selector +
                      "');if(!e)return '';var b=e.getBoundingClientRect();"
                      "return Math.round(b.left+b.width/2)+','+Math.round(b.top+b.height/2);})()");
    // The script answers with an empty string when nothing matches, hence no comma. An answer such
    // as 120,45 is a point in the page widget, which RootOf then turns into a point on the screen.
    const size_t comma = r.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    RootOf(Engine(dlg).Widget(), std::atoi(r.substr(0, comma).c_str()),
           std::atoi(r.substr(comma + 1).c_str()), x, y);
    return true;
}

bool XkbLayoutsAre(const std::string& layouts) {
    const std::string command = "setxkbmap -layout " + layouts + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void MoveAndClick(int rootX, int rootY, int button) {
    // XFlush sends the request off at once, and the pause serves the program's loops so that it
    // has seen the pointer arrive before the button goes down.
    XTestFakeMotionEvent(Dpy(), -1, rootX, rootY, CurrentTime);
    XFlush(Dpy());
    Pump(60);
    XTestFakeButtonEvent(Dpy(), static_cast<unsigned>(button), True, CurrentTime);
    XFlush(Dpy());
    Pump(60);
    XTestFakeButtonEvent(Dpy(), static_cast<unsigned>(button), False, CurrentTime);
    XFlush(Dpy());
}

void XTestDrag(int fromX, int fromY, int toX, int toY, const std::function<void()>& whileHeld) {
    XTestFakeMotionEvent(Dpy(), -1, fromX, fromY, CurrentTime);
    XFlush(Dpy());
    Pump(60);
    XTestFakeButtonEvent(Dpy(), 1, True, CurrentTime);
    XFlush(Dpy());
    Pump(60);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplied before dividing, so the last step lands exactly on the target: a drag of 120
        // pixels goes 15, 30 and so on up to 120.
        XTestFakeMotionEvent(Dpy(), -1, fromX + (toX - fromX) * i / kSteps,
                             fromY + (toY - fromY) * i / kSteps, CurrentTime);
        XFlush(Dpy());
        Pump(40);
    }
    Pump(100);
    whileHeld();
    XTestFakeButtonEvent(Dpy(), 1, False, CurrentTime);
    XFlush(Dpy());
}

void TapKeycode(unsigned keycode) {
    XTestFakeKeyEvent(Dpy(), keycode, True, CurrentTime);
    XTestFakeKeyEvent(Dpy(), keycode, False, CurrentTime);
    XFlush(Dpy());
}

void PressKeys(const std::vector<unsigned>& keycodes) {
    for (unsigned k : keycodes) {
        XTestFakeKeyEvent(Dpy(), k, True, CurrentTime);
    }
    // Released in reverse, so a modifier pressed first is still held when the key it modifies goes
    // up.
    for (auto k = keycodes.rbegin(); k != keycodes.rend(); ++k) {
        XTestFakeKeyEvent(Dpy(), *k, False, CurrentTime);
    }
    XFlush(Dpy());
}

unsigned KeycodeFor(unsigned long keysym, int group) {
    int min = 0;
    int max = 0;
    XDisplayKeycodes(Dpy(), &min, &max);
    for (int kc = min; kc <= max; ++kc) {
        // Only the unshifted level is searched, so a symbol that needs Shift gives 0, which is no
        // valid X key code.
        if (XkbKeycodeToKeysym(Dpy(), static_cast<KeyCode>(kc), group, 0) == keysym) {
            return static_cast<unsigned>(kc);
        }
    }
    return 0;
}

void RootOf(void* widget, int x, int y, int& rootX, int& rootY) {
    auto* w = static_cast<GtkWidget*>(widget);
    GtkWidget* top = gtk_widget_get_toplevel(w);
    int tx = 0;
    int ty = 0;
    // The point is first moved into the top-level window and then offset by that window's place on
    // the screen.
    gtk_widget_translate_coordinates(w, top, x, y, &tx, &ty);
    int ox = 0;
    int oy = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    rootX = ox + tx;
    rootY = oy + ty;
}

void RootOfClient(ui::Window& window, int x, int y, int& rootX, int& rootY) {
    const ui::Rect f = window.FrameInsets();
    RootOf(ui::gtk::PeerOf(window)->Widget(), x + f.left, y + f.top, rootX, rootY);
}

std::string ListWordAt(CTarnelDlg& dlg, int row) {
    VerbRecord record;
    // The row's number means different things: in word input the position of a search entry,
    // otherwise the position of a verb record.
    const auto data = static_cast<uint32_t>(dlg.List().GetItemData(row));
    if (IsWordInput(InputMode.load())) {
        const RuSearchDb* words = SearchWordsFor(dlg, InputMode.load());
        SearchEntry entry;
        return words != nullptr && words->CopySearchEntry(data, entry) ? std::string(entry.Text())
                                                                       : std::string();
    }
    if (!dlg.m_pHebrewDb || !dlg.m_pHebrewDb->ReadVerbRecord(data, record)) {
        return {};
    }
    return std::string(record.secondText);
}

}  // namespace quilmora::gtk::test
