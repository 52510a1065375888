// Dravon: the program. The desktop backend is chosen here, at start; until it is built the
// program runs on the headless backend, settles once and closes.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/TarnelApp.h"
#include "ui/Message.h"
#include "ui/headless/HeadlessBackend.h"
#ifdef QUILMORA_WITH_GTK
#include "ui/gtk/GtkBackend.h"
#endif

namespace ui = quilmora::ui;

// The one application object.
CTarnelApp theApp;

namespace {

std::string ExecutablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(argv0) : self.string();
}

[[maybe_unused]] int RunHeadless(const char* argv0) {
    std::fprintf(stderr, "Dravon: no desktop backend is built; running headless\n");
    ui::headless::HeadlessBackend backend;
    backend.SetModulePath(ExecutablePath(argv0));
    backend.Install();
    backend.SetMainLoop([&backend](ui::Dialog& dialog) {
        backend.Settle();
        if (!dialog.IsEnded()) {
            backend.CloseBox(dialog);
            backend.Settle();
        }
    });
    theApp.InitInstance();
    backend.Uninstall();
    return theApp.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef QUILMORA_WITH_GTK
    ui::gtk::GtkBackend desktop;
    if (!desktop.Install(&argc, &argv)) {
        std::fprintf(stderr,
                     "Dravon: cannot open a display (is DISPLAY set?); start it on a desktop "
                     "or under xvfb-run\n");
        return 1;
    }
    theApp.InitInstance();
    desktop.Uninstall();
    return theApp.ExitCode();
#else
    (void)argc;
    return RunHeadless(argv[0]);
#endif
}
