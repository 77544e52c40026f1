#include "screens/FileDialog.hpp"

#include <gtk/gtk.h>
#include <string>

namespace {

// Case-insensitive like the Windows dialog: "*.[pP][nN][gG]" for ".png".
void addCaseInsensitiveSuffix(GtkFileFilter* filter, const char* suffix) {
    std::string pattern = "*.";
    for (const char* c = suffix; *c != '\0'; ++c) {
        pattern += '[';
        pattern += static_cast<char>(g_ascii_tolower(*c));
        pattern += static_cast<char>(g_ascii_toupper(*c));
        pattern += ']';
    }
    gtk_file_filter_add_pattern(filter, pattern.c_str());
}

bool initialiseGtk() {
    // The game's locale stays as it was; GTK would otherwise switch it on its first use.
    gtk_disable_setlocale();
    return gtk_init_check(nullptr, nullptr);
}

bool gtkReady() {
    // Initialised once, on the first dialog; without a display every choice is a cancel.
    static const bool ready = initialiseGtk();
    return ready;
}

void finishPendingEvents() {
    while (gtk_events_pending())
        gtk_main_iteration();
}

} // namespace

std::filesystem::path chooseImageFile() {
    if (!gtkReady())
        return {};

    GtkWidget* dialog =
        gtk_file_chooser_dialog_new("Open", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);

    GtkFileFilter* images = gtk_file_filter_new();
    gtk_file_filter_set_name(images, "Image Files");
    for (const char* suffix : {"png", "jpg", "jpeg", "bmp"})
        addCaseInsensitiveSuffix(images, suffix);
    GtkFileFilter* all = gtk_file_filter_new();
    gtk_file_filter_set_name(all, "All Files");
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(chooser, images);
    gtk_file_chooser_add_filter(chooser, all);
    gtk_file_chooser_set_filter(chooser, images);

    std::filesystem::path chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // The name in the file system's own encoding, whatever it is.
        if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            chosen = std::filesystem::path(name);
            g_free(name);
        }
    }
    gtk_widget_destroy(dialog);
    // Let the dialog vanish from the screen before the game draws again.
    finishPendingEvents();
    return chosen;
}
