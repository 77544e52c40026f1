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
#include "dialog/XWindows.hpp"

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
#include <limits>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {

// How much of the game window's width and height the dialog may take, in percent.
constexpr int DialogShareOfGame = 90;

constexpr const char* DialogTitle = "Open";

// The window that the window manager has put `window` into, at the top of the screen's tree;
// `window` itself where it has put it into none.
Window frameWindow(Display* x, Window window) {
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
    return frame;
}

// Where `window` lies in the window that the window manager has put it into, as the gaps on each
// side: left, right, top, bottom; none where it has put it into none. Nothing where either is
// gone.
std::optional<std::array<long, 4>> gapsInFrame(Display* x, Window window) {
    const Window frame = frameWindow(x, window);
    if (frame == window)
        return NoFrame;
    const auto inner = windowArea(x, window, frame);
    const auto outer = windowArea(x, frame);
    if (!inner || !outer)
        return std::nullopt;
    return std::array<long, 4>{inner->left, outer->width - inner->width - inner->left, inner->top,
                               outer->height - inner->height - inner->top};
}

// Whether the window that the window manager has put `window` into holds all of it: not while
// it has yet to get its size, as it takes the window on (KWin's, of 1 x 1 pixels at the screen's
// corner, or Mutter's, of the window's size before its borders), when where the window is says
// nothing of where it shows.
bool frameHolds(Display* x, Window window) {
    const auto gaps = gapsInFrame(x, window);
    return gaps && std::all_of(gaps->begin(), gaps->end(), [](long gap) { return gap >= 0; });
}

// The frame that the window manager has put around a window, on each side: left, right, top,
// bottom. As the window manager says, else as the window that it has put the window into shows,
// which is all that some (i3) tell; none without a window manager. Nothing while a window
// manager that tells has yet to: the window it has put the window into may not have its size yet
// (KWin's, as it takes the window on).
std::optional<std::array<long, 4>> frameExtents(Display* x, Window window) {
    if (const auto said = saidFrameExtents(x, window))
        return said;
    if (gdk_x11_screen_supports_net_wm_hint(gdk_screen_get_default(),
                                            gdk_atom_intern_static_string("_NET_FRAME_EXTENTS")))
        return std::nullopt;
    return gapsInFrame(x, window).value_or(NoFrame);
}

// How long the dialog waits, before it shows, for the window manager to say what frame it will
// put around it: an idle one answers at once, a busy one a moment later.
constexpr gint64 FrameExtentsWaitMicroseconds = 500 * G_TIME_SPAN_MILLISECOND;

struct PropertyChange {
    Window window = None;
    Atom property = None;
};

Bool isPropertyChange(Display*, XEvent* event, XPointer data) {
    const auto& change = *reinterpret_cast<const PropertyChange*>(data);
    return event->type == PropertyNotify && event->xproperty.window == change.window &&
                   event->xproperty.atom == change.property
               ? True
               : False;
}

// The frame that the window manager is going to put around `window`, which has yet to show: asked
// of it beforehand where it takes the question (EWMH's _NET_REQUEST_FRAME_EXTENTS), which it
// answers on the window's _NET_FRAME_EXTENTS. Nothing where it does not answer in time.
std::optional<std::array<long, 4>> frameExtentsBeforeShowing(Display* x, Window window) {
    if (!gdk_x11_screen_supports_net_wm_hint(
            gdk_screen_get_default(), gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS")))
        return std::nullopt;
    PropertyChange answer{window, XInternAtom(x, "_NET_FRAME_EXTENTS", False)};
    askWindowManager(x, window, "_NET_REQUEST_FRAME_EXTENTS");
    XFlush(x);
    const gint64 deadline = g_get_monotonic_time() + FrameExtentsWaitMicroseconds;
    XEvent event{};
    // Only the answer is taken from the events that GTK has yet to read.
    while (XCheckIfEvent(x, &event, isPropertyChange, reinterpret_cast<XPointer>(&answer)) ==
           False) {
        const gint64 remaining = deadline - g_get_monotonic_time();
        if (remaining <= 0)
            return std::nullopt;
        pollfd connection{ConnectionNumber(x), POLLIN, 0};
        poll(&connection, 1, static_cast<int>((remaining + 999) / 1000));
    }
    return frameExtents(x, window);
}

// Gives `window` the icon of `from` (_NET_WM_ICON, every size of it), as the game drew it.
void copyIcon(Display* x, Window from, Window window) {
    const Atom icon = XInternAtom(x, "_NET_WM_ICON", False);
    const std::vector<long> sizes =
        windowProperty(x, from, icon, XA_CARDINAL, std::numeric_limits<long>::max() / 4);
    // Xlib takes 32-bit items as longs.
    if (!sizes.empty())
        XChangeProperty(x, window, icon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(sizes.data()),
                        static_cast<int>(sizes.size()));
}

// GTK's file chooser gives its dialog a default size of its own, which it works out as it maps:
// asked to work it out now (its signal "default-size-changed"), it gives the dialog the size it
// is going to show at.
void settleDefaultSize(GtkWidget* widget) {
    if (GTK_IS_FILE_CHOOSER_WIDGET(widget)) {
        if (g_signal_lookup("default-size-changed", G_OBJECT_TYPE(widget)) != 0)
            g_signal_emit_by_name(widget, "default-size-changed");
    } else if (GTK_IS_CONTAINER(widget)) {
        gtk_container_foreach(
            GTK_CONTAINER(widget), [](GtkWidget* child, gpointer) { settleDefaultSize(child); },
            nullptr);
    }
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
constexpr int MaxPlacementMoves = 3;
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
    if (!placement.shown || placement.over || placement.moves >= MaxPlacementMoves)
        return FALSE;
    const Window own = GDK_WINDOW_XID(gtk_widget_get_window(dialog));
    if (!frameHolds(placement.x, own))
        return FALSE;
    const auto area = windowArea(placement.x, own);
    if (!area)
        return FALSE;
    const auto extents = frameExtents(placement.x, own);
    if (!extents)
        return FALSE;
    const auto [frameLeft, frameRight, frameTop, frameBottom] = *extents;
    const int offX = static_cast<int>(area->left + (area->width + frameRight - frameLeft) / 2) -
                     placement.centreX;
    const int offY = static_cast<int>(area->top + (area->height + frameBottom - frameTop) / 2) -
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
bool windowManagerRuns(Display* x) {
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(x));
    if (XGetSelectionOwner(x, XInternAtom(x, selection.c_str(), False)) != None)
        return true;
    return windowManagerWindow(x) != None;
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
    GdkWindow* own = gtk_widget_get_window(dialog);
    if (!keyboard.windowManager && inputFocus(keyboard.x) == GDK_WINDOW_XID(own))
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
    const auto gameArea = windowArea(x, gameWindow);
    if (!gameArea) {
        g_object_unref(game);
        return nullptr;
    }
    const int gameLeft = gameArea->left;
    const int gameTop = gameArea->top;
    const int gameWidth = gameArea->width;
    const int gameHeight = gameArea->height;
    // Smaller than the game, which it would otherwise cover whole.
    const int widest = gameWidth * DialogShareOfGame / 100;
    const int highest = gameHeight * DialogShareOfGame / 100;
    placement.scale = fittingScale(dialog, display, widest, highest);
    GdkGeometry limits{};
    limits.max_width = widest / placement.scale;
    limits.max_height = highest / placement.scale;
    // Its place asked for as one that the player chose (USPosition), which window managers keep
    // rather than place the dialog themselves, as they may do for one a program asks for.
    gtk_window_set_geometry_hints(
        GTK_WINDOW(dialog), nullptr, &limits,
        static_cast<GdkWindowHints>(GDK_HINT_MAX_SIZE | GDK_HINT_USER_POS));
    // The position asked for is where the frame's corner goes (ICCCM's north-west gravity).
    gtk_window_set_gravity(GTK_WINDOW(dialog), GDK_GRAVITY_NORTH_WEST);

    gtk_widget_realize(dialog);
    GdkWindow* own = gtk_widget_get_window(dialog);
    const Window ownWindow = GDK_WINDOW_XID(own);
    gdk_window_set_transient_for(own, game);
    // The game's application name and class, which docks and task bars group windows by, and
    // its icon.
    XClassHint gameClass{};
    if (XGetClassHint(x, gameWindow, &gameClass) != 0) {
        XSetClassHint(x, ownWindow, &gameClass);
        XFree(gameClass.res_name);
        XFree(gameClass.res_class);
    }
    copyIcon(x, gameWindow, ownWindow);

    // Centred on the game, frame on frame, and shown there at once: not every window manager
    // places a dialog over the window it belongs to by itself, and one that does may show it
    // first where it was made. Its size is the one GTK is about to give it, and its frame the
    // one the window manager says it will put around it, else the game's.
    const auto gameFrame = frameExtents(x, gameWindow).value_or(NoFrame);
    const auto [left, right, top, bottom] = gameFrame;
    placement.x = x;
    placement.centreX = static_cast<int>(gameLeft + (gameWidth + right - left) / 2);
    placement.centreY = static_cast<int>(gameTop + (gameHeight + bottom - top) / 2);
    // A window manager that can't tell a frame before it has made it may say there is none
    // (Mutter 48, whose frames a program of its own draws): the game's is likelier then.
    const auto asked = frameExtentsBeforeShowing(x, ownWindow).value_or(NoFrame);
    const auto [ownLeft, ownRight, ownTop, ownBottom] = asked != NoFrame ? asked : gameFrame;
    settleDefaultSize(dialog);
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(dialog), &width, &height);
    placement.cornerX =
        static_cast<int>(placement.centreX - (width * placement.scale + ownLeft + ownRight) / 2);
    placement.cornerY =
        static_cast<int>(placement.centreY - (height * placement.scale + ownTop + ownBottom) / 2);
    moveDialog(dialog, placement);
    // Where a window manager places it elsewhere all the same, it moves to where it belongs.
    g_signal_connect(dialog, "map-event", G_CALLBACK(keepCentred), &placement);
    g_signal_connect(dialog, "configure-event", G_CALLBACK(keepCentred), &placement);

    // X's own focus events, which the filter sees: GDK would select those of the input
    // extension instead.
    XWindowAttributes selected{};
    if (XGetWindowAttributes(x, gameWindow, &selected) != 0)
        XSelectInput(x, gameWindow, selected.your_event_mask | FocusChangeMask);
    gdk_window_add_filter(game, takeFocusBack, dialog);

    keyboard.display = display;
    keyboard.x = x;
    keyboard.game = gameWindow;
    keyboard.windowManager = windowManagerRuns(x);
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
