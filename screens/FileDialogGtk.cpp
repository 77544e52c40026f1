// The open-file dialog on Linux, as a small program of its own: the game starts it and waits
// for it, so GTK and everything it loads and caches never enter the game's process. The game
// gives its process ID as the one argument. The dialog writes the chosen file's path, exactly as
// the file system gave it, to the standard output it was started with and exits 0; a cancelled
// dialog writes nothing. Without a display, or when that game is gone already, it exits 1.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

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

void finishPendingEvents() {
    while (gtk_events_pending())
        gtk_main_iteration();
}

} // namespace

int main(int argc, char** argv) {
    // The dialog goes when the game goes, whatever ends it, and whatever the game's signal
    // settings that the dialog inherited: SIGKILL can be neither ignored nor blocked. A game
    // that died before this line sent no signal; the dialog then has another parent already.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const pid_t game = argc > 1 ? static_cast<pid_t>(std::strtol(argv[1], nullptr, 10)) : getppid();
    if (getppid() != game)
        return 1;

    // The path goes back alone, on a descriptor of its own that nothing the dialog starts
    // inherits. GLib and the libraries under GTK print on standard output when the environment
    // asks them to (G_MESSAGES_DEBUG, FC_DEBUG), so standard output now leads to standard error.
    const int answerChannel = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    std::FILE* const answer = answerChannel < 0 ? nullptr : fdopen(answerChannel, "w");
    if (answer == nullptr || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    if (!gtk_init_check(nullptr, nullptr))
        return 1;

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

    gchar* chosen = nullptr;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT)
        chosen = gtk_file_chooser_get_filename(chooser);
    gtk_widget_destroy(dialog);
    // Let the dialog vanish from the screen before the game draws again.
    finishPendingEvents();

    int status = 0;
    if (chosen != nullptr) {
        const std::size_t length = std::strlen(chosen);
        if (std::fwrite(chosen, 1, length, answer) != length || std::fflush(answer) != 0)
            status = 1;
        g_free(chosen);
    }
    return status;
}
