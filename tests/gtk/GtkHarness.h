// The real program on the desktop backend inside a test, under Xvfb with real WebKit, over
// the bundled databases of the program folder. A test body runs inside the main dialog's
// modal run once the window is up; the dialog is closed afterwards. Input comes through the
// X server (XTest), so it takes the way a person's does: keyboard groups, pointer, focus.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/TarnelDlg.h"
#include "ui/gtk/GtkBackend.h"
#include "ui/gtk/WebEngine.h"

namespace quilmora::gtk::test {

using Backend = quilmora::ui::gtk::GtkBackend;

// Runs the program; `body` gets the dialog once it is shown. Returns the exit code.
int RunProgram(const std::function<void(app::CTarnelDlg&, Backend&)>& body);
// The same with the program folder `folder` (ending in '/'); `boxes` gets the message boxes.
int RunProgramIn(const std::string& folder,
                 const std::function<void(app::CTarnelDlg&, Backend&)>& body,
                 std::vector<Backend::MessageBoxRecord>* boxes = nullptr);

// What the program asked the shell to open during the last run (as URIs).
const std::vector<std::string>& ShellRequests();

// Waits (serving every loop) until `done` or `ms` passed.
bool WaitFor(const std::function<bool()>& done, unsigned ms = 5000);
void Pump(unsigned ms);

// The page area.
ui::gtk::WebEngine& Engine(app::CTarnelDlg& dlg);
std::string Eval(app::CTarnelDlg& dlg, const std::string& script);
// Waits until the page shows a verb page (the conjugation forms' label is in the body).
bool WaitForVerbPage(app::CTarnelDlg& dlg, unsigned ms = 10000);
// The centre of the first element matching `selector` in the page, in root coordinates.
bool ElementCentre(app::CTarnelDlg& dlg, const std::string& selector, int& x, int& y);

// X input.
bool XkbLayoutsAre(const std::string& layouts);  // runs setxkbmap -layout `layouts`
void MoveAndClick(int rootX, int rootY, int button = 1);
// Presses the left button at one point, moves to another in steps, calls `whileHeld`, releases.
void XTestDrag(int fromX, int fromY, int toX, int toY, const std::function<void()>& whileHeld);
void TapKeycode(unsigned keycode);
// Presses the keys in order and releases them in reverse (a chord such as Alt+Space).
void PressKeys(const std::vector<unsigned>& keycodes);
// The key code that types `keysym` in keyboard group `group`, or 0.
unsigned KeycodeFor(unsigned long keysym, int group);
// Root coordinates of a point of a widget.
void RootOf(void* widget, int x, int y, int& rootX, int& rootY);
// Root coordinates of a point in a framework window's client area.
void RootOfClient(ui::Window& window, int x, int y, int& rootX, int& rootY);

// The list word of the entry shown in row `row` of the result list: a Hebrew record's (code
// page 1255 bytes), or in Russian and English input the search entry's text.
std::string ListWordAt(app::CTarnelDlg& dlg, int row);

}  // namespace quilmora::gtk::test
