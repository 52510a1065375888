// Dravon: the program. The desktop backend is chosen here, at start; until it is built the
// program runs on the headless backend, settles once and closes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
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

constexpr const char* kUsage =
    "Usage: Dravon [--help | --version]\n"
    "Hebrew verb conjugation for learners who speak Russian or English.\n"
    "\n"
    "Opens the window; the databases are read from the folder of the executable.\n"
    "The standard GTK options (such as --display) are accepted as well.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

// --help and --version answer before any display is opened. Returns the exit code when
// the run ends here.
std::optional<int> AnswerInformationOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Dravon (Quilmora) %s\n", QUILMORA_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> code = AnswerInformationOptions(argc, argv)) {
        return *code;
    }
#ifdef QUILMORA_WITH_GTK
    ui::gtk::GtkBackend desktop;
    // The id is the launcher's name (org.quilmora.Dravon.desktop), the class its StartupWMClass.
    desktop.SetApplicationIdentity("org.quilmora.Dravon", "Dravon");
    if (!desktop.Install(&argc, &argv)) {
        std::fprintf(stderr,
                     "Dravon: cannot open a display (is DISPLAY set?); start it on a desktop "
                     "or under xvfb-run\n");
        return 1;
    }
    if (desktop.HandedToRunningInstance()) {
        std::fprintf(stderr, "Dravon: already running; its window was brought to the front\n");
        return 0;
    }
    theApp.InitInstance();
    desktop.Uninstall();
    return theApp.ExitCode();
#else
    (void)argc;
    return RunHeadless(argv[0]);
#endif
}
