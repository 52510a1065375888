// The system services of the desktop backend: the clipboard, message boxes, the shell's
// "open" with the desktop's default handler, the system language and the executable's path.
#include <gtk/gtk.h>
#include <unistd.h>

#include <climits>

#include "ui/Encoding.h"
#include "ui/Message.h"
#include "ui/Services.h"
#include "ui/gtk/GtkBackend.h"
#include "ui/gtk/Peers.h"

namespace quilmora::ui::gtk {

// Text is tried first. If there is none but the owner offers some target, other is engaged merely
// as a marker and its data is not fetched. With neither, the returned content has no member set,
// which SetClipboard takes as an empty clipboard.
ClipboardContent GtkBackend::GetClipboard() {
    ClipboardContent content;
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    // The toolkit waits for the owner here; the framework's work waits meanwhile, so a
    // clipboard read never runs the program's handlers inside the program's handler.
    SuspendFramework(true);
    if (gchar* text = gtk_clipboard_wait_for_text(clipboard)) {
        content.unicodeText = std::string(text);
        g_free(text);
    } else {
        GdkAtom* targets = nullptr;
        gint count = 0;
        if (gtk_clipboard_wait_for_targets(clipboard, &targets, &count) && count > 0) {
            content.other = std::string();
        }
        // Both pointers start out as null and zero, so freeing is harmless when the owner offered
        // nothing.
        g_free(targets);
    }
    SuspendFramework(false);
    return content;
}

// The first member set wins: Unicode text, then 8-bit text converted from its code page, then
// other, which leaves the clipboard untouched. Content with no member set clears it. A result of
// GetClipboard can therefore be handed back: text is put back as text, a non-text marker changes
// nothing, and an empty result empties the clipboard.
void GtkBackend::SetClipboard(const ClipboardContent& content) {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (content.unicodeText) {
        gtk_clipboard_set_text(clipboard, content.unicodeText->c_str(),
                               static_cast<gint>(content.unicodeText->size()));
    } else if (content.text8) {
        const std::string utf8 = BytesToUtf8(*content.text8, content.text8CodePage);
        gtk_clipboard_set_text(clipboard, utf8.c_str(), static_cast<gint>(utf8.size()));
    } else if (!content.other) {
        gtk_clipboard_clear(clipboard);
        return;
    } else {
        return;  // another program's content stays as it is
    }
    // A clipboard manager keeps the text after the program ends.
    gtk_clipboard_set_can_store(clipboard, nullptr, 0);
}

// Runs a modal dialog and maps its response to a framework button id. The call is recorded before
// anything else, so MessageBoxes() also lists boxes that were answered automatically.
int GtkBackend::ShowMessageBox(Window* owner, const std::string& text, const std::string& caption,
                               unsigned flags) {
    m_messageBoxes.push_back({text, caption, flags});
    // The two low bits select the button set by equality. A value matching neither YesNo nor
    // OkCancel gets a lone OK button.
    const bool yesNo = (flags & 3u) == MessageBoxFlags::YesNo;
    const bool okCancel = (flags & 3u) == MessageBoxFlags::OkCancel;
    if (m_autoAnswer) {
        return yesNo ? IDYES : IDOK;
    }
    // A dialog of our own: GTK's message dialog no longer shows the icon of its kind.
    const char* icon = nullptr;
    // The tests run in this order and the first match decides the picture; without a match the row
    // holds just the text.
    if ((flags & MessageBoxFlags::IconInformation) != 0) {
        icon = "dialog-information";
    } else if ((flags & MessageBoxFlags::IconWarning) != 0) {
        icon = "dialog-warning";
    } else if ((flags & MessageBoxFlags::IconError) != 0) {
        icon = "dialog-error";
    }
    GtkWindow* parent = owner != nullptr ? ToplevelWindowOf(*owner) : nullptr;
    GtkWidget* box = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
    gtk_window_set_modal(GTK_WINDOW(box), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(box), FALSE);
    if (parent != nullptr) {
        gtk_window_set_transient_for(GTK_WINDOW(box), parent);
        gtk_window_set_destroy_with_parent(GTK_WINDOW(box), TRUE);
    }
    gtk_window_set_position(GTK_WINDOW(box),
                            parent != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(row), 12);
    if (icon != nullptr) {
        GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
        gtk_widget_set_valign(image, GTK_ALIGN_START);
        gtk_box_pack_start(GTK_BOX(row), image, FALSE, FALSE, 0);
    }
    // A plain label does not parse markup, so characters such as & and < in the message appear as
    // written.
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(box))), row, TRUE, TRUE, 0);
    if (yesNo) {
        gtk_dialog_add_button(GTK_DIALOG(box), "_Yes", GTK_RESPONSE_YES);
        gtk_dialog_add_button(GTK_DIALOG(box), "_No", GTK_RESPONSE_NO);
        gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_YES);
    } else {
        gtk_dialog_add_button(GTK_DIALOG(box), "_OK", GTK_RESPONSE_OK);
        if (okCancel) {
            gtk_dialog_add_button(GTK_DIALOG(box), "_Cancel", GTK_RESPONSE_CANCEL);
        }
        gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    }
    // This shows the row and its children; gtk_dialog_run shows the dialog itself.
    gtk_widget_show_all(row);
    const gint response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    // Done after the box is gone, so that whatever its handlers dirtied gets painted and the
    // toolkit focus follows the framework's focus window again.
    AfterInput();
    switch (response) {
        case GTK_RESPONSE_YES:
            return IDYES;
        case GTK_RESPONSE_NO:
            return IDNO;
        case GTK_RESPONSE_CANCEL:
            return IDCANCEL;
        case GTK_RESPONSE_OK:
            return IDOK;
        default:
            // Closing the box without a button, by Escape or the title bar, lands here and counts
            // as the declining answer: No for Yes/No, Cancel for OK/Cancel, and OK when that is
            // the sole button.
            return yesNo || okCancel ? (yesNo ? IDNO : IDCANCEL) : IDOK;
    }
}

// Opens a URI or an existing file with its default application. An empty verb means "open", any
// other verb is refused, and the parameters are ignored.
bool GtkBackend::Shell(std::string_view verb, std::string_view file, std::string_view,
                       std::string_view directory) {
    if (!verb.empty() && verb != "open") {
        return false;
    }
    std::string uri;
    const std::string target(file);
    // A target that already looks like a URI skips the path handling and the existence test below.
    if (target.find("://") != std::string::npos || target.starts_with("mailto:")) {
        uri = target;
    } else {
        std::string path = target;
        if (!path.empty() && path.front() != '/') {
            std::string dir(directory);
            // A relative name is resolved against the given directory, or the working directory
            // when none is given. For example, "a.txt" with "/tmp" becomes "/tmp/a.txt", and
            // "/tmp/" gives the same because the slash is added just when missing.
            if (dir.empty()) {
                char cwd[PATH_MAX];
                dir = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
            }
            path = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + path;
        }
        if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) {
            return false;
        }
        gchar* u = g_filename_to_uri(path.c_str(), nullptr, nullptr);
        if (u == nullptr) {
            return false;
        }
        uri = u;
        g_free(u);
    }
    // The handler comes after the checks, so tests see the same refusals and the same finished URI
    // as the desktop would.
    if (m_shellHandler) {
        return m_shellHandler(uri);
    }
    GError* error = nullptr;
    const gboolean ok = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
    g_clear_error(&error);
    return ok != FALSE;
}

// The variables are read in the order of locale precedence. One that is set but empty counts as
// unset, so LC_ALL="" with LANG="de_DE.UTF-8" uses the latter.
std::uint16_t GtkBackend::SystemLangId() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = g_getenv(name);
        if (value != nullptr && *value != '\0') {
            return LangIdFromLocale(value);
        }
    }
    return 1033;
}

// Returns the chosen path, or an empty string when the person cancels. Nothing is written here;
// the chooser itself asks before an existing file is accepted.
std::string GtkBackend::SaveFileDialog(Window* owner, const std::string& title,
                                       const std::string& suggestedName) {
    if (m_autoAnswer) {
        return m_saveAnswer;
    }
    GtkWindow* parent = owner != nullptr ? ToplevelWindowOf(*owner) : nullptr;
    GtkWidget* chooser =
        gtk_file_chooser_dialog_new(title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), suggestedName.c_str());
    std::string path;
    if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        // The name is null when the choice has no local path, and the result then stays empty as
        // if cancelled.
        if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
            path = name;
            g_free(name);
        }
    }
    gtk_widget_destroy(chooser);
    AfterInput();
    return path;
}

std::string GtkBackend::ModulePath() {
    if (!m_modulePath.empty()) {
        return m_modulePath;
    }
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives -1 and so an empty path.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

}  // namespace quilmora::ui::gtk
