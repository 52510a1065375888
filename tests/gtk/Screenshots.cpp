// Screenshots of the main screens and the measured figures of the desktop program, under
// Xvfb: scripts/screenshots.sh runs it and writes the pictures to the build folder.
//
// Figures (milliseconds; the page's times come from the page itself, see PaintClock.h):
// - start_to_first_page_ms: process start to the first verb page's body replacement, the
//   1500 ms splash wait taken off;
// - splash_closed_to_start_page_painted_ms, splash_closed_to_first_page_painted_ms: the
//   splash closing to the page area's first paint of the start page and of the first verb
//   page ("changed": to that page's body replacement);
// - typed_letter_to_page_ms: a letter typed in the search box to the next body replacement;
// - page_body_replace_and_layout_ms: the body written again and laid out, timed in the page;
// - key_to_page_changed_ms, key_to_page_frame_ms, key_to_pixels_ms: a Down key in the list
//   to the new body, to the start of the animation frame after it, and to the page area's
//   first paint after that frame (median and 95th percentile of 50 keys);
// - rss_*_kb: resident memory of the program and of its WebKit processes after start-up.
// While a figure is being timed nothing asks the page anything: the page posts its changes,
// and the test waits on what it holds, so the measuring does not queue work in the web process.
#include <X11/keysym.h>
#include <dirent.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GtkHarness.h"
#include "PaintClock.h"
#include "app/TarnelDlg.h"
#include "core/Globals.h"
#include "ui/Encoding.h"
#include "ui/gtk/Peers.h"
#include "ui/gtk/XkbLayouts.h"

using quilmora::app::CHebrewKeyboard;
using quilmora::app::CTarnelDlg;
using quilmora::core::g_bWorkerBusy;
using quilmora::core::ID_APP_ABOUT;
using quilmora::core::ID_ENGLISH_INPUT;
using quilmora::core::ID_FONT_ARIAL;
using quilmora::core::ID_FONT_DAVID;
using quilmora::core::ID_GUIDE_ENGLISH;
using quilmora::core::ID_HEBREW_INPUT;
using quilmora::core::ID_HEBREW_KEYBOARD;
using quilmora::core::ID_RUSSIAN_INPUT;
using quilmora::core::ID_SHOW_TRANSCRIPTION;
using quilmora::core::ID_TRANSLATIONS_ENGLISH;
using quilmora::core::ID_TRANSLATIONS_RUSSIAN;
using quilmora::core::ID_UI_ENGLISH;
using quilmora::core::ID_UI_HEBREW;
using quilmora::core::ID_UI_RUSSIAN;
using quilmora::core::ID_ZOOM;
using quilmora::core::IDC_KEY_FIRST;

namespace t = quilmora::gtk::test;
namespace ui = quilmora::ui;

namespace {

// Process start, on the clock of the page's times (the program's static set-up runs first).
const double g_startWall = static_cast<double>(g_get_real_time()) / 1000.0;
std::string g_outDir = ".";

double WallMs() {
    return static_cast<double>(g_get_real_time()) / 1000.0;
}

// Saves the screen area of a top-level window (with what stands over it) as `name`.png.
void Shot(ui::Window& window, const std::string& name, int extraWidth = 0) {
    t::Pump(300);
    GtkWidget* top = ui::gtk::PeerOf(window)->Widget();
    int x = 0;
    int y = 0;
    gdk_window_get_frame_extents(gtk_widget_get_window(top), nullptr);
    gdk_window_get_origin(gtk_widget_get_window(top), &x, &y);
    const int w = gtk_widget_get_allocated_width(top) + extraWidth;
    const int h = gtk_widget_get_allocated_height(top);
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, std::max(0, x), std::max(0, y), w, h);
    const std::string path = g_outDir + "/" + name + ".png";
    if (shot != nullptr) {
        gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr);
        g_object_unref(shot);
        std::printf("screenshot %s\n", path.c_str());
    }
}

long RssKb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

// Resident memory of every process below `pid`, by command name.
std::map<std::string, long> DescendantRss(int pid) {
    std::map<int, int> parent;
    std::map<int, std::string> name;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* e = readdir(proc)) {
            const int p = std::atoi(e->d_name);
            if (p <= 0) {
                continue;
            }
            std::ifstream stat("/proc/" + std::to_string(p) + "/stat");
            std::string text;
            std::getline(stat, text);
            const size_t open = text.find('(');
            const size_t close = text.rfind(')');
            if (open == std::string::npos || close == std::string::npos) {
                continue;
            }
            name[p] = text.substr(open + 1, close - open - 1);
            std::istringstream rest(text.substr(close + 2));
            std::string state;
            int ppid = 0;
            rest >> state >> ppid;
            parent[p] = ppid;
        }
        closedir(proc);
    }
    std::map<std::string, long> out;
    for (const auto& [p, pp] : parent) {
        for (int up = pp; up > 1; up = parent.count(up) ? parent[up] : 0) {
            if (up == pid) {
                out[name[p]] += RssKb(p);
                break;
            }
        }
    }
    return out;
}

void TypeHebrew(const std::string& cp1255) {
    for (char c : cp1255) {
        const std::string utf8 = ui::BytesToUtf8(std::string(1, c), 1255);
        const auto cp = static_cast<unsigned long>(((utf8[0] & 0x1F) << 6) | (utf8[1] & 0x3F));
        t::TapKeycode(t::KeycodeFor(XK_hebrew_aleph + (cp - 0x5D0), 1));
    }
}

void WaitIdle() {
    t::WaitFor([] { return !g_bWorkerBusy.load(); }, 10000);
}

void Session(CTarnelDlg& dlg, t::Backend& backend) {
    // Start-up. Waited for on the program's side: nothing asks the page anything until its
    // first verb page is painted.
    t::WaitFor(
        [] {
            const auto changes = t::PaintClock::Changes();
            return !changes.empty() && changes.front().pixels > 0;
        },
        15000);
    const auto firstChanges = t::PaintClock::Changes();
    const bool shown = t::Eval(dlg, "document.body.innerHTML.indexOf('vcf_e') >= 0") == "true";
    if (!firstChanges.empty()) {
        std::printf("figure start_to_first_page_ms %.0f%s\n",
                    firstChanges.front().changed - g_startWall - 1500.0,
                    shown ? "" : " (page not shown)");
    }
    if (!firstChanges.empty() && firstChanges.front().pixels > 0 &&
        t::PaintClock::SplashClosedMs() > 0) {
        // The start page first (shown as the window appears when it loaded during the
        // splash), then the first verb page (the list's end timer waits 100 ms).
        const double closed = t::PaintClock::SplashClosedMs();
        const double startPage =
            t::PaintClock::FirstPaintAfterMs(std::max(closed, t::PaintClock::StartPageLoadedMs()));
        std::printf("figure splash_closed_to_start_page_painted_ms %.0f\n", startPage - closed);
        std::printf("figure splash_closed_to_first_page_painted_ms %.0f (changed %.0f)\n",
                    firstChanges.front().pixels - closed, firstChanges.front().changed - closed);
    }
    t::Pump(1000);
    long ui = RssKb(getpid());
    std::printf("figure rss_ui_kb %ld\n", ui);
    for (const auto& [n, kb] : DescendantRss(getpid())) {
        std::printf("figure rss_%s_kb %ld\n", n.c_str(), kb);
    }
    Shot(dlg, "screen-1-startup");

    // A verb page of another binyan, through its link.
    int x = 0;
    int y = 0;
    if (t::ElementCentre(dlg, "a[href*=\"command_\"] span.gray", x, y)) {
        const std::string before = t::Eval(dlg, "document.body.innerHTML");
        t::MoveAndClick(x, y);
        t::WaitFor([&] { return t::Eval(dlg, "document.body.innerHTML") != before; });
    }
    Shot(dlg, "screen-2-verb-page");

    // Typed letters: from the key to the new page in the page area.
    backend.Layouts()->LockGroupAsPerson(1);
    t::RootOfClient(dlg.SearchBox(), 10, 5, x, y);
    t::MoveAndClick(x, y);
    t::WaitFor([&] { return dlg.SearchBox().HasFocus(); });
    std::vector<double> latencies;
    for (int row : {3, 9, 14, 20, 6}) {
        const std::string word = t::ListWordAt(dlg, row);
        if (word.empty()) {
            continue;
        }
        dlg.SearchBox().SetText("");
        t::Pump(100);
        const size_t before = t::PaintClock::Changes().size();
        const double sent = WallMs();
        TypeHebrew(word.substr(0, 1));
        if (t::WaitFor([&] { return t::PaintClock::Changes().size() > before; }, 3000)) {
            latencies.push_back(t::PaintClock::Changes()[before].changed - sent);
        }
        TypeHebrew(word.substr(1, 2));
        t::Pump(200);
    }
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        std::printf("figure typed_letter_to_page_ms median %.0f min %.0f max %.0f (n=%zu)\n",
                    latencies[latencies.size() / 2], latencies.front(), latencies.back(),
                    latencies.size());
    }
    Shot(dlg, "screen-3-typed-word");

    // Keys in the list: from the key to the page area's first paint after the frame that shows
    // the new page.
    t::RootOfClient(dlg.List(), 20, 5, x, y);
    t::MoveAndClick(x, y);
    t::WaitFor([&] { return dlg.List().HasFocus(); });
    t::Pump(300);
    const unsigned down = t::KeycodeFor(XK_Down, 0);
    std::vector<double> toPixels;
    std::vector<double> toFrame;
    std::vector<double> toChange;
    for (int key = 0; key < 50 && down != 0; ++key) {
        const size_t before = t::PaintClock::Changes().size();
        const double sent = t::PaintClock::NowMs();
        t::TapKeycode(down);
        t::WaitFor(
            [&] {
                const auto changes = t::PaintClock::Changes();
                return changes.size() > before && changes.back().pixels > 0;
            },
            2000);
        const auto changes = t::PaintClock::Changes();
        if (changes.size() > before && changes.back().pixels > 0) {
            toPixels.push_back(changes.back().pixels - sent);
            toFrame.push_back(changes.back().frame - sent);
            toChange.push_back(changes.back().changed - sent);
        }
        t::Pump(30);
    }
    const auto report = [](const char* name, std::vector<double> v) {
        if (v.empty()) {
            return;
        }
        std::sort(v.begin(), v.end());
        std::printf("figure %s median %.1f p95 %.1f min %.1f max %.1f (n=%zu)\n", name,
                    v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.front(),
                    v.back(), v.size());
    };
    // What the page's own work costs: the body written again and laid out, in the page.
    std::vector<double> replace;
    for (int i = 0; i < 10; ++i) {
        const std::string ms =
            t::Eval(dlg,
                    "(function(){ var t = performance.now(); var b = document.body;"
                    " b.innerHTML = b.innerHTML; void b.offsetHeight;"
                    " return String(performance.now() - t); })()");
        replace.push_back(std::strtod(ms.c_str(), nullptr));
        t::Pump(20);
    }
    report("page_body_replace_and_layout_ms", replace);
    report("key_to_page_changed_ms", toChange);
    report("key_to_page_frame_ms", toFrame);
    report("key_to_pixels_ms", toPixels);

    // A Russian word page: Russian input, then the search box's word.
    dlg.PostCommand(ID_RUSSIAN_INPUT);
    t::Pump(300);
    WaitIdle();
    t::WaitFor(
        [&] { return t::Eval(dlg, "document.body.innerHTML.indexOf('reloadtab') >= 0") == "true"; },
        5000);
    Shot(dlg, "screen-4-russian-word");
    // An English word page: English input, then an English word in the search box.
    dlg.PostCommand(ID_ENGLISH_INPUT);
    t::Pump(300);
    WaitIdle();
    dlg.SearchBox().SetText("write");
    t::WaitFor(
        [&] {
            return t::Eval(dlg, "document.body.innerHTML.indexOf('<i>write</i>') >= 0") == "true";
        },
        5000);
    t::Pump(300);
    Shot(dlg, "screen-10-english-word");
    dlg.PostCommand(ID_HEBREW_INPUT);
    t::Pump(300);
    WaitIdle();
    t::WaitForVerbPage(dlg);
    // A verb page with its English translations.
    dlg.PostCommand(ID_TRANSLATIONS_ENGLISH);
    t::Pump(500);
    Shot(dlg, "screen-11-english-translations");
    dlg.PostCommand(ID_TRANSLATIONS_RUSSIAN);
    t::Pump(300);

    // The page in David (Culmus's David CLM stands in for it).
    dlg.PostCommand(ID_FONT_DAVID);
    t::Pump(500);
    Shot(dlg, "screen-8-font-david");
    dlg.PostCommand(ID_FONT_ARIAL);
    t::Pump(300);

    // The Hebrew and the Russian interface.
    dlg.PostCommand(ID_UI_HEBREW);
    t::Pump(500);
    Shot(dlg, "screen-5-hebrew-interface");
    dlg.PostCommand(ID_UI_RUSSIAN);
    t::Pump(500);
    Shot(dlg, "screen-10-russian-interface");
    dlg.PostCommand(ID_UI_ENGLISH);
    t::Pump(300);

    // A word that nothing begins with: the list stays, the box takes the error look.
    t::RootOfClient(dlg.SearchBox(), 10, 5, x, y);
    t::MoveAndClick(x, y);
    t::WaitFor([&] { return dlg.SearchBox().HasFocus(); });
    dlg.SearchBox().SetText("");
    backend.Layouts()->LockGroupAsPerson(1);
    t::Pump(200);
    TypeHebrew(t::ListWordAt(dlg, 2).substr(0, 2) + "\xE6\xE6\xE6");
    t::Pump(300);
    Shot(dlg, "screen-11-search-miss");
    dlg.SearchBox().SetText("");
    t::Pump(200);

    // Zoomed in.
    dlg.PostCommand(ID_ZOOM);
    t::Pump(300);
    WaitIdle();
    t::WaitForVerbPage(dlg);
    Shot(dlg, "screen-6-zoomed");
    dlg.PostCommand(ID_ZOOM);
    t::Pump(300);
    WaitIdle();

    // The transcription under the forms, in each interface language.
    dlg.PostCommand(ID_SHOW_TRANSCRIPTION);
    t::Pump(500);
    Shot(dlg, "screen-10-transcription-english");
    dlg.PostCommand(ID_UI_RUSSIAN);
    t::Pump(500);
    Shot(dlg, "screen-11-transcription-russian");
    dlg.PostCommand(ID_UI_HEBREW);
    t::Pump(500);
    Shot(dlg, "screen-12-transcription-hebrew");
    dlg.PostCommand(ID_UI_ENGLISH);
    dlg.PostCommand(ID_SHOW_TRANSCRIPTION);
    t::Pump(300);

    // The on-screen keyboard over the foot of the list, a word typed with it.
    dlg.PostCommand(ID_HEBREW_KEYBOARD);
    t::Pump(500);
    if (CHebrewKeyboard* keyboard = dlg.Keyboard()) {
        dlg.SearchBox().SetText("");
        for (int index : {15, 23, 9}) {  // ל, מ, ד: the keys under k, n and s
            if (ui::Window* key = keyboard->GetDlgItem(IDC_KEY_FIRST + index)) {
                t::RootOfClient(*key, 6, 6, x, y);
                t::MoveAndClick(x, y);
                t::Pump(150);
            }
        }
    }
    Shot(dlg, "screen-13-typed-with-the-keyboard");
    if (CHebrewKeyboard* keyboard = dlg.Keyboard()) {
        Shot(*keyboard, "screen-14-hebrew-keyboard");
        keyboard->ShowWindow(false);
    }
    t::Pump(300);

    // The table picker runs its own modal loop: the picture is taken from inside it.
    struct Picker {
        CTarnelDlg* dlg;
        bool done = false;
    } picker{&dlg};
    g_timeout_add(
        1200,
        [](gpointer data) -> gboolean {
            auto* p = static_cast<Picker*>(data);
            Shot(*p->dlg, "screen-7-table-picker", 0);
            GList* tops = gtk_window_list_toplevels();
            for (GList* w = tops; w != nullptr; w = w->next) {
                if (GTK_WIDGET(w->data) != ui::gtk::PeerOf(*p->dlg)->Widget() &&
                    gtk_widget_get_visible(GTK_WIDGET(w->data)) &&
                    gtk_window_get_window_type(GTK_WINDOW(w->data)) == GTK_WINDOW_TOPLEVEL) {
                    gtk_window_close(GTK_WINDOW(w->data));
                }
            }
            g_list_free(tops);
            p->done = true;
            return G_SOURCE_REMOVE;
        },
        &picker);
    dlg.PostCommand(152);
    t::WaitFor([&] { return picker.done; }, 8000);
    t::Pump(300);

    // A message box, the real one: the picture is taken from inside its loop.
    backend.SetAutoAnswerMessageBoxes(false);
    picker.done = false;
    g_timeout_add(
        800,
        [](gpointer data) -> gboolean {
            auto* p = static_cast<Picker*>(data);
            Shot(*p->dlg, "screen-9-message-box", 0);
            GList* tops = gtk_window_list_toplevels();
            for (GList* w = tops; w != nullptr; w = w->next) {
                if (GTK_IS_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data))) {
                    gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_OK);
                }
            }
            g_list_free(tops);
            p->done = true;
            return G_SOURCE_REMOVE;
        },
        &picker);
    // The message of English input without its files (the files are let go for it).
    dlg.m_pEnSearchDb.reset();
    dlg.PostCommand(ID_ENGLISH_INPUT);
    t::WaitFor([&] { return picker.done; }, 8000);
    t::Pump(300);
    backend.SetAutoAnswerMessageBoxes(true);

    // The About box, over the middle of the window.
    picker.done = false;
    g_timeout_add(
        800,
        [](gpointer data) -> gboolean {
            auto* p = static_cast<Picker*>(data);
            Shot(*p->dlg, "screen-20-about", 0);
            GList* tops = gtk_window_list_toplevels();
            for (GList* w = tops; w != nullptr; w = w->next) {
                if (GTK_WIDGET(w->data) != ui::gtk::PeerOf(*p->dlg)->Widget() &&
                    gtk_widget_get_visible(GTK_WIDGET(w->data)) &&
                    gtk_window_get_window_type(GTK_WINDOW(w->data)) == GTK_WINDOW_TOPLEVEL) {
                    gtk_window_close(GTK_WINDOW(w->data));
                }
            }
            g_list_free(tops);
            p->done = true;
            return G_SOURCE_REMOVE;
        },
        &picker);
    dlg.PostCommand(ID_APP_ABOUT);
    t::WaitFor([&] { return picker.done; }, 8000);
    t::Pump(300);

    // The Options menu open: radio marks on the choices, a check box on the one option,
    // none on the commands.
    GtkWidget* bar = ui::gtk::MenuBarOf(dlg);
    GList* items = bar != nullptr ? gtk_container_get_children(GTK_CONTAINER(bar)) : nullptr;
    if (items != nullptr) {
        GtkWidget* options = GTK_WIDGET(items->data);
        gtk_menu_shell_select_item(GTK_MENU_SHELL(bar), options);
        GtkWidget* sub = gtk_menu_item_get_submenu(GTK_MENU_ITEM(options));
        GList* entries = gtk_container_get_children(GTK_CONTAINER(sub));
        t::Pump(300);
        if (entries != nullptr) {
            gtk_menu_shell_select_item(GTK_MENU_SHELL(sub), GTK_WIDGET(entries->data));
        }
        g_list_free(entries);
        Shot(dlg, "screen-21-options-menu");
        gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar));
        g_list_free(items);
        t::Pump(200);
    }

    // A person made the window larger: the page area and the list follow.
    GtkWidget* top = ui::gtk::PeerOf(dlg)->Widget();
    GdkWindow* gdk = gtk_widget_get_window(top);
    gdk_window_resize(gdk, gdk_window_get_width(gdk) + 160, gdk_window_get_height(gdk) + 140);
    t::Pump(600);
    Shot(dlg, "screen-22-resized");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        g_outDir = argv[1];
    }
    t::XkbLayoutsAre("us,il,ru");
    t::PaintClock::Install();
    return t::RunProgram(Session);
}
