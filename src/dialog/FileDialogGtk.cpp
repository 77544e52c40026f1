// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// The open-file dialog on Linux, as a small program of its own: the game starts it and waits
// for it, so GTK and everything it loads and caches never enter the game's process. The game
// gives its process ID and its window's X window ID as arguments. The dialog writes the chosen
// file's path, exactly as the file system gave it, to the standard output it was started with and
// exits 0; a cancelled dialog writes nothing. Without a display, or when that game is gone already,
// it exits 1.
#include "dialog/FileDialogPortal.hpp"
#include "dialog/PictureFilter.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// How much of the game window's width and height the dialog may take, in percent.
constexpr int DialogShareOfGame = 90;

constexpr const char* DialogTitle = "Open";

constexpr std::array<long, 4> NoFrame{};

// The frame that the window manager has put around a window, on each side: left, right, top,
// bottom. As the window manager says, else as the window that it has put the window into shows,
// which is all that some (i3) tell; none without a window manager. Nothing while a window
// manager that tells has yet to: the window it has put the window into may not have its size yet
// (KWin's, as it takes the window on).
std::optional<std::array<long, 4>> frameExtents(Display* x, Window window) {
    std::array<long, 4> extents{};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const bool said =
        XGetWindowProperty(x, window, XInternAtom(x, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &remaining, &value) == Success &&
        type == XA_CARDINAL && format == 32 && count == extents.size();
    if (said)
        std::copy_n(reinterpret_cast<const long*>(value), extents.size(), extents.begin());
    if (value != nullptr)
        XFree(value);
    if (said)
        return extents;
    if (gdk_x11_screen_supports_net_wm_hint(gdk_screen_get_default(),
                                            gdk_atom_intern_static_string("_NET_FRAME_EXTENTS")))
        return std::nullopt;

    Window root = None;
    Window parent = None;
    Window frame = window;
    Window* children = nullptr;
    unsigned childCount = 0;
    while (XQueryTree(x, frame, &root, &parent, &children, &childCount) != 0) {
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == None)
            break;
        frame = parent;
    }
    XWindowAttributes inner{};
    XWindowAttributes outer{};
    int left = 0;
    int top = 0;
    Window child = None;
    if (frame == window || XGetWindowAttributes(x, window, &inner) == 0 ||
        XGetWindowAttributes(x, frame, &outer) == 0 ||
        !XTranslateCoordinates(x, window, frame, 0, 0, &left, &top, &child))
        return extents;
    return std::array<long, 4>{left, outer.width - inner.width - left, top,
                               outer.height - inner.height - top};
}

// Where the dialog goes: its frame's centre on the game frame's. `cornerX` and `cornerY` are
// what was last asked of the window manager, `offX` and `offY` how far off the dialog was then.
struct Placement {
    Display* x = nullptr;
    int centreX = 0;
    int centreY = 0;
    int cornerX = 0;
    int cornerY = 0;
    bool shown = false;
    bool over = false;
    int moves = 0;
    int offX = 0;
    int offY = 0;
    // Screen pixels to a unit of GTK's.
    int scale = 1;
};

// Asks for the dialog's corner where `placement` has it, in GTK's units.
void moveDialog(GtkWidget* dialog, const Placement& placement) {
    gtk_window_move(GTK_WINDOW(dialog), placement.cornerX / placement.scale,
                    placement.cornerY / placement.scale);
}

// The desktop's window scale (GDK_SCALE, or GNOME's own at 200 %), unless the dialog at that
// scale would not fit in `widest` x `highest` screen pixels, over a game that keeps its pixels
// on any desktop: then the largest scale at which it fits, at least 1. Set for the dialog's
// display before its window is made.
int fittingScale(GtkWidget* dialog, GdkDisplay* display, int widest, int highest) {
    const int desktop = std::max(1, gtk_widget_get_scale_factor(dialog));
    GtkRequisition smallest{};
    gtk_widget_get_preferred_size(dialog, &smallest, nullptr);
    int scale = desktop;
    while (scale > 1 && (smallest.width * scale > widest || smallest.height * scale > highest))
        --scale;
    if (scale != desktop)
        gdk_x11_display_set_window_scale(display, scale);
    return scale;
}

// How often the dialog moves by itself towards its place: window managers read a position asked
// for at first as the frame's and later as the window's own (i3), and some place the dialog
// themselves a moment after it has shown, after it has asked to go elsewhere already (KWin), so
// it may take two.
constexpr int MostPlacementMoves = 3;
// For how long after it has shown the dialog keeps itself in its place: longer than a window
// manager takes to place it, shorter than a player takes to move it.
constexpr guint PlacementMilliseconds = 1000;

gboolean placementOver(gpointer data) {
    static_cast<Placement*>(data)->over = true;
    return G_SOURCE_REMOVE;
}

// Once the dialog is shown, moves it by as much as its frame's centre lies off its place, each
// time the window manager has moved it off; then it stays where the window manager or the player
// puts it.
gboolean keepCentred(GtkWidget* dialog, GdkEvent* event, gpointer data) {
    auto& placement = *static_cast<Placement*>(data);
    if (event->type == GDK_MAP && !placement.shown) {
        placement.shown = true;
        g_timeout_add(PlacementMilliseconds, placementOver, &placement);
    }
    if (!placement.shown || placement.over || placement.moves >= MostPlacementMoves)
        return FALSE;
    const Window own = GDK_WINDOW_XID(gtk_widget_get_window(dialog));
    XWindowAttributes attributes{};
    int left = 0;
    int top = 0;
    Window child = None;
    if (XGetWindowAttributes(placement.x, own, &attributes) == 0 ||
        !XTranslateCoordinates(placement.x, own, attributes.root, 0, 0, &left, &top, &child))
        return FALSE;
    const auto extents = frameExtents(placement.x, own);
    if (!extents)
        return FALSE;
    const auto [frameLeft, frameRight, frameTop, frameBottom] = *extents;
    const int offX = static_cast<int>(left + (attributes.width + frameRight - frameLeft) / 2) -
                     placement.centreX;
    const int offY = static_cast<int>(top + (attributes.height + frameBottom - frameTop) / 2) -
                     placement.centreY;
    // Not moved yet since the last move was asked for.
    if (placement.moves > 0 && offX == placement.offX && offY == placement.offY)
        return FALSE;
    placement.offX = offX;
    placement.offY = offY;
    if (std::abs(offX) <= 1 && std::abs(offY) <= 1)
        return FALSE;
    ++placement.moves;
    placement.cornerX -= offX;
    placement.cornerY -= offY;
    moveDialog(dialog, placement);
    return FALSE;
}

// A window manager that leaves modality to the program (i3, dwm) gives the game window the
// keyboard when the player clicks it; the dialog then takes it back, as a dialog does on Windows.
// Focus that only follows the pointer, with no window manager, stays where it goes.
GdkFilterReturn takeFocusBack(GdkXEvent* native, GdkEvent*, gpointer dialog) {
    const auto* event = static_cast<const XEvent*>(native);
    if (event->type == FocusIn &&
        (event->xfocus.mode == NotifyNormal || event->xfocus.mode == NotifyWhileGrabbed) &&
        event->xfocus.detail != NotifyPointer && event->xfocus.detail != NotifyInferior)
        gtk_window_present(GTK_WINDOW(dialog));
    return GDK_FILTER_CONTINUE;
}

// Whether a window manager runs on the display: one that follows ICCCM owns its screen's WM_Sn
// selection, one that follows EWMH names a window of its own on the root window, which names
// itself back.
bool windowManagerRuns(GdkDisplay* display, Display* x) {
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(x));
    if (XGetSelectionOwner(x, XInternAtom(x, selection.c_str(), False)) != None)
        return true;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    auto named = [&](Window window) {
        Window value = None;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        // The window named may be gone with a window manager that has ended.
        gdk_x11_display_error_trap_push(display);
        if (XGetWindowProperty(x, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &remaining, &data) == Success &&
            type == XA_WINDOW && format == 32 && count == 1)
            value = static_cast<Window>(*reinterpret_cast<const long*>(data));
        if (data != nullptr)
            XFree(data);
        gdk_x11_display_error_trap_pop_ignored(display);
        return value;
    };
    const Window own = named(DefaultRootWindow(x));
    return own != None && named(own) == own;
}

// Who has the keyboard while the dialog is open: the dialog, as on Windows. A window manager
// gives it the keyboard when it maps and takes it back when it unmaps; some (dwm) also give the
// keyboard to the game window when the player clicks it or points at it, and not back. So once
// the dialog has the keyboard, the game window takes none from the window manager: ICCCM's
// input hint in its WM_HINTS is off until the dialog closes. Not before: a window manager may
// move the keyboard off a window that stops taking it (Openbox), and then give none to its
// dialog. With no window manager the dialog takes the keyboard itself, as any program may for
// its own windows, and hands it back to the game window.
struct Keyboard {
    GdkDisplay* display = nullptr;
    Display* x = nullptr;
    Window game = None;
    bool windowManager = true;
    bool held = false;
    // The game window's own input hint, given back once the dialog closes: said, since a
    // window manager may keep what it last read where a hint is left out (KWin), and true
    // where the game left it out, as window managers take one that is left out.
    bool gameInput = true;
};

void setGameInputHint(const Keyboard& keyboard, bool input) {
    gdk_x11_display_error_trap_push(keyboard.display);
    XWMHints* hints = XGetWMHints(keyboard.x, keyboard.game);
    XWMHints blank{};
    XWMHints& written = hints != nullptr ? *hints : blank;
    written.flags |= InputHint;
    written.input = input ? True : False;
    XSetWMHints(keyboard.x, keyboard.game, &written);
    if (hints != nullptr)
        XFree(hints);
    gdk_x11_display_error_trap_pop_ignored(keyboard.display);
}

gboolean holdGameKeyboard(GtkWidget*, GdkEvent*, gpointer data) {
    auto& keyboard = *static_cast<Keyboard*>(data);
    if (keyboard.held)
        return FALSE;
    keyboard.held = true;
    gdk_x11_display_error_trap_push(keyboard.display);
    if (XWMHints* hints = XGetWMHints(keyboard.x, keyboard.game)) {
        keyboard.gameInput = (hints->flags & InputHint) == 0 || hints->input != False;
        XFree(hints);
    }
    gdk_x11_display_error_trap_pop_ignored(keyboard.display);
    setGameInputHint(keyboard, false);
    return FALSE;
}

// `dialog` is the dialog's window, whose property changes GDK watches, which tells the time.
void setFocus(const Keyboard& keyboard, GdkWindow* dialog, Window window) {
    // The server's time now rather than CurrentTime, which ICCCM asks clients not to use: no
    // event of the player's led here.
    const guint32 now = gdk_x11_get_server_time(dialog);
    gdk_x11_display_error_trap_push(keyboard.display);
    XSetInputFocus(keyboard.x, window, RevertToParent, now);
    gdk_x11_display_error_trap_pop_ignored(keyboard.display);
}

gboolean takeKeyboard(GtkWidget* dialog, GdkEvent*, gpointer data) {
    const auto& keyboard = *static_cast<const Keyboard*>(data);
    GdkWindow* own = gtk_widget_get_window(dialog);
    if (!keyboard.windowManager)
        setFocus(keyboard, own, GDK_WINDOW_XID(own));
    return FALSE;
}

// Before the dialog goes: the window manager, which hands the keyboard on as the dialog unmaps,
// has to see the game window take it again first.
void giveKeyboardBack(const Keyboard& keyboard, GtkWidget* dialog) {
    if (keyboard.held)
        setGameInputHint(keyboard, keyboard.gameInput);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(keyboard.x, &focus, &revert);
    GdkWindow* own = gtk_widget_get_window(dialog);
    if (!keyboard.windowManager && focus == GDK_WINDOW_XID(own))
        setFocus(keyboard, own, keyboard.game);
    XSync(keyboard.x, False);
}

// Makes the dialog the game window's own: the window manager keeps it above the game, places it
// over the game and shows both as one application, and the game window hands the keyboard on to
// it. Gives the game window, for the caller to let go of once the dialog has closed; without the
// game's window, or on a display that is not X11's, the dialog stands alone and this gives none.
GdkWindow* belongToGameWindow(GtkWidget* dialog, Window gameWindow, Placement& placement,
                              Keyboard& keyboard) {
    GdkDisplay* display = gdk_display_get_default();
    if (gameWindow == 0 || !GDK_IS_X11_DISPLAY(display))
        return nullptr;
    GdkWindow* game = gdk_x11_window_foreign_new_for_display(display, gameWindow);
    if (game == nullptr)
        return nullptr;
    // Everything here is measured in the screen's pixels, as X gives them; GTK's sizes and
    // positions are in its own units, which are larger on a scaled desktop.
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    XWindowAttributes gameAttributes{};
    int gameLeft = 0;
    int gameTop = 0;
    Window child = None;
    if (XGetWindowAttributes(x, gameWindow, &gameAttributes) == 0 ||
        !XTranslateCoordinates(x, gameWindow, gameAttributes.root, 0, 0, &gameLeft, &gameTop,
                               &child)) {
        g_object_unref(game);
        return nullptr;
    }
    const int gameWidth = gameAttributes.width;
    const int gameHeight = gameAttributes.height;
    // Smaller than the game, which it would otherwise cover whole.
    const int widest = gameWidth * DialogShareOfGame / 100;
    const int highest = gameHeight * DialogShareOfGame / 100;
    placement.scale = fittingScale(dialog, display, widest, highest);
    GdkGeometry limits{};
    limits.max_width = widest / placement.scale;
    limits.max_height = highest / placement.scale;
    gtk_window_set_geometry_hints(GTK_WINDOW(dialog), nullptr, &limits, GDK_HINT_MAX_SIZE);
    // Centred on the game, frame on frame: not every window manager places a dialog over the
    // window it belongs to by itself. A window manager puts the corner of a window's frame where
    // the window's own corner is asked for; the dialog's frame and size, which it can't know
    // before it is shown, are taken to be the game's and the largest it may have: so its corner
    // goes to the game frame's, moved by half the difference in size. Once shown, where that
    // guess was wrong, it moves to where it belongs.
    const auto [left, right, top, bottom] = frameExtents(x, gameWindow).value_or(NoFrame);
    placement.x = x;
    placement.centreX = static_cast<int>(gameLeft + (gameWidth + right - left) / 2);
    placement.centreY = static_cast<int>(gameTop + (gameHeight + bottom - top) / 2);
    placement.cornerX = static_cast<int>(gameLeft - left + (gameWidth - widest) / 2);
    placement.cornerY = static_cast<int>(gameTop - top + (gameHeight - highest) / 2);
    moveDialog(dialog, placement);
    g_signal_connect(dialog, "map-event", G_CALLBACK(keepCentred), &placement);
    g_signal_connect(dialog, "configure-event", G_CALLBACK(keepCentred), &placement);

    gtk_widget_realize(dialog);
    GdkWindow* own = gtk_widget_get_window(dialog);
    gdk_window_set_transient_for(own, game);
    // The game's application name and class, which docks and task bars group windows by.
    XClassHint gameClass{};
    if (XGetClassHint(x, gameWindow, &gameClass) != 0) {
        XSetClassHint(x, GDK_WINDOW_XID(own), &gameClass);
        XFree(gameClass.res_name);
        XFree(gameClass.res_class);
    }
    // X's own focus events, which the filter sees: GDK would select those of the input
    // extension instead.
    XWindowAttributes selected{};
    if (XGetWindowAttributes(x, gameWindow, &selected) != 0)
        XSelectInput(x, gameWindow, selected.your_event_mask | FocusChangeMask);
    gdk_window_add_filter(game, takeFocusBack, dialog);

    keyboard.display = display;
    keyboard.x = x;
    keyboard.game = gameWindow;
    keyboard.windowManager = windowManagerRuns(display, x);
    g_signal_connect(dialog, "map-event", G_CALLBACK(takeKeyboard), &keyboard);
    g_signal_connect(dialog, "focus-in-event", G_CALLBACK(holdGameKeyboard), &keyboard);
    return game;
}

// Writes the chosen file's path, where there is one, and closes the answer's channel; gives the
// program's exit status.
int sendAnswer(std::FILE* answer, const char* chosen) {
    int status = 0;
    if (chosen != nullptr) {
        const std::size_t length = std::strlen(chosen);
        if (std::fwrite(chosen, 1, length, answer) != length)
            status = 1;
    }
    if (std::fclose(answer) != 0)
        status = 1;
    return status;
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
    const Window gameWindow = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0;

    // The path goes back alone, on a descriptor of its own that nothing the dialog starts
    // inherits. GLib and the libraries under GTK print on standard output when the environment
    // asks them to (G_MESSAGES_DEBUG, FC_DEBUG), so standard output now leads to standard error.
    const int answerChannel = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    std::FILE* const answer = answerChannel < 0 ? nullptr : fdopen(answerChannel, "w");
    if (answer == nullptr || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    // The game's window is an X11 window, also on a Wayland desktop, where it runs through
    // XWayland: only an X11 dialog can belong to it.
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr))
        return 1;

    // Plasma's own dialog where the desktop is Plasma's; GTK's everywhere else, and wherever
    // the portal fails.
    const PortalAnswer portal = chooseThroughPortal(gameWindow, DialogTitle);
    if (portal.outcome != PortalOutcome::Unavailable)
        return sendAnswer(answer, portal.path.empty() ? nullptr : portal.path.c_str());

    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(DialogTitle, nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);

    GtkFileFilter* images = gtk_file_filter_new();
    gtk_file_filter_set_name(images, PictureFilterName);
    for (const char* suffix : PictureSuffixes)
        gtk_file_filter_add_pattern(images, caseInsensitivePattern(suffix).c_str());
    GtkFileFilter* all = gtk_file_filter_new();
    gtk_file_filter_set_name(all, AllFilesFilterName);
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(chooser, images);
    gtk_file_chooser_add_filter(chooser, all);
    gtk_file_chooser_set_filter(chooser, images);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    Placement placement;
    Keyboard keyboard;
    GdkWindow* owner = belongToGameWindow(dialog, gameWindow, placement, keyboard);

    gchar* chosen = nullptr;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT)
        chosen = gtk_file_chooser_get_filename(chooser);
    if (owner != nullptr) {
        gdk_window_remove_filter(owner, takeFocusBack, dialog);
        g_object_unref(owner);
        giveKeyboardBack(keyboard, dialog);
    }

    // The answer is complete once its channel closes, while the dialog is still on the screen:
    // the game stops turning away its players' input then, so that nothing they aim at the game
    // once the dialog has vanished is lost. The game draws again only after this program exits.
    const int status = sendAnswer(answer, chosen);
    g_free(chosen);
    gtk_widget_destroy(dialog);
    finishPendingEvents();
    return status;
}
