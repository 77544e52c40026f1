// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "dialog/FileDialogPortal.hpp"

#include "dialog/PictureFilter.hpp"
#include "dialog/XWindows.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <array>
#include <csignal>
#include <cstdlib>
#include <gio/gio.h>
#include <glib-unix.h>
#include <optional>
#include <string>

namespace {

constexpr const char* PortalName = "org.freedesktop.portal.Desktop";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* FileChooser = "org.freedesktop.portal.FileChooser";
constexpr const char* RequestInterface = "org.freedesktop.portal.Request";
// Long enough for the bus to start a portal that is not running yet; a portal that takes longer
// to answer a call that shows nothing yet is taken to be broken, and GTK's dialog shows instead.
constexpr int CallMilliseconds = 10000;
// The Response codes of a request.
constexpr guint32 ResponseSuccess = 0;
constexpr guint32 ResponseCancelled = 1;

// Plasma names itself "KDE" in the desktops' colon-separated list.
bool onPlasma() {
    const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
    if (desktops == nullptr)
        return false;
    gchar** names = g_strsplit(desktops, ":", -1);
    bool found = false;
    for (gchar** name = names; *name != nullptr && !found; ++name)
        found = g_ascii_strcasecmp(*name, "KDE") == 0;
    g_strfreev(names);
    return found;
}

// The version of the file chooser that the portal serves; 0 where none serves it.
guint32 fileChooserVersion(GDBusConnection* bus) {
    GVariant* reply = g_dbus_connection_call_sync(
        bus, PortalName, PortalPath, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", FileChooser, "version"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, CallMilliseconds, nullptr, nullptr);
    if (reply == nullptr)
        return 0;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    const guint32 version =
        g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32) ? g_variant_get_uint32(value) : 0;
    g_variant_unref(value);
    g_variant_unref(reply);
    return version;
}

GVariant* pictureFilter() {
    GVariantBuilder patterns;
    g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
    for (const char* suffix : PictureSuffixes)
        g_variant_builder_add(&patterns, "(us)", 0U, caseInsensitivePattern(suffix).c_str());
    return g_variant_new("(sa(us))", PictureFilterName, &patterns);
}

GVariant* allFilesFilter() {
    GVariantBuilder patterns;
    g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
    g_variant_builder_add(&patterns, "(us)", 0U, "*");
    return g_variant_new("(sa(us))", AllFilesFilterName, &patterns);
}

GVariant* openFileOptions(const std::string& token) {
    GVariantBuilder filters;
    g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
    g_variant_builder_add_value(&filters, pictureFilter());
    g_variant_builder_add_value(&filters, allFilesFilter());
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&options, "{sv}", "multiple", g_variant_new_boolean(FALSE));
    g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));
    g_variant_builder_add(&options, "{sv}", "current_filter", pictureFilter());
    return g_variant_builder_end(&options);
}

// The request object the portal makes for a call with `token`: its path is the caller's unique
// name, without the colon and with dots as underscores, and the token.
std::string requestPath(GDBusConnection* bus, const std::string& token) {
    std::string sender = g_dbus_connection_get_unique_name(bus) + 1;
    for (char& c : sender) {
        if (c == '.')
            c = '_';
    }
    return std::string(PortalPath) + "/request/" + sender + "/" + token;
}

// Plasma places the portal's dialog on the screen, not over the window it belongs to (Plasma 5.27
// on the screen's centre, 6.3 near its corner): so the dialog program moves it over the game,
// its frame's centre on the game frame's, as it does GTK's, by asking the window manager as a
// pager does (EWMH's _NET_MOVERESIZE_WINDOW). Looked for a few times a frame, from the call on.
constexpr guint CentringLookMilliseconds = 20;
// For how long after it has shown the dialog is kept in its place: longer than a window manager
// takes to place it, shorter than a player takes to move it.
constexpr gint64 CentringMicroseconds = 1000000;
constexpr int MaxCentringMoves = 3;

struct Centring {
    Display* x = nullptr;
    Window game = None;
    Window dialog = None;
    gint64 shownAt = 0;
    int moves = 0;
    int offX = 0;
    int offY = 0;
};

// A managed window's frame on the screen: left, top, right, bottom; nothing for a window that is
// not shown.
std::optional<std::array<long, 4>> frameRect(Display* x, Window window) {
    const auto area = windowArea(x, window);
    if (!area || !area->viewable)
        return std::nullopt;
    const auto [left, right, top, bottom] = saidFrameExtents(x, window).value_or(NoFrame);
    return std::array<long, 4>{area->left - left, area->top - top, area->left + area->width + right,
                               area->top + area->height + bottom};
}

// The window manager's window that belongs to the game, other than the game's own.
Window gameDialog(const Centring& centring) {
    const Window root = DefaultRootWindow(centring.x);
    const Atom clients = XInternAtom(centring.x, "_NET_CLIENT_LIST", False);
    for (const long client : windowProperty(centring.x, root, clients, XA_WINDOW, 4096)) {
        const auto window = static_cast<Window>(client);
        Window owner = None;
        if (window != centring.game && XGetTransientForHint(centring.x, window, &owner) != 0 &&
            owner == centring.game && frameRect(centring.x, window))
            return window;
    }
    return None;
}

gboolean keepDialogCentred(gpointer data) {
    auto& centring = *static_cast<Centring*>(data);
    // The dialog's windows are another program's, which may go at any moment.
    const auto ignoreErrors = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (centring.dialog == None) {
        centring.dialog = gameDialog(centring);
        centring.shownAt = g_get_monotonic_time();
    }
    const auto game = frameRect(centring.x, centring.game);
    const auto dialog =
        centring.dialog == None ? std::nullopt : frameRect(centring.x, centring.dialog);
    bool more =
        centring.dialog == None || g_get_monotonic_time() - centring.shownAt < CentringMicroseconds;
    if (game && dialog) {
        const auto [left, top, right, bottom] = *game;
        const auto [dLeft, dTop, dRight, dBottom] = *dialog;
        const int offX = static_cast<int>((dLeft + dRight - left - right) / 2);
        const int offY = static_cast<int>((dTop + dBottom - top - bottom) / 2);
        // Moved since the last move was asked for, and still off its place.
        const bool moved = centring.moves == 0 || offX != centring.offX || offY != centring.offY;
        if (moved && (std::abs(offX) > 1 || std::abs(offY) > 1) &&
            centring.moves < MaxCentringMoves) {
            ++centring.moves;
            centring.offX = offX;
            centring.offY = offY;
            const WindowArea client =
                windowArea(centring.x, centring.dialog).value_or(WindowArea{});
            // Static gravity, x and y given, asked as a pager asks.
            askWindowManager(centring.x, centring.dialog, "_NET_MOVERESIZE_WINDOW",
                             {StaticGravity | 1L << 8 | 1L << 9 | 2L << 12, client.left - offX,
                              client.top - offY});
        }
    } else if (centring.dialog != None) {
        more = false;
    }
    XSync(centring.x, False);
    XSetErrorHandler(ignoreErrors);
    return more ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

// One request, from the call until its answer, the portal's going, or SIGTERM.
struct Request {
    GMainLoop* loop = nullptr;
    GDBusConnection* bus = nullptr;
    std::string path;
    guint subscription = 0;
    bool answered = false;
    bool portalGone = false;
    bool terminated = false;
    guint32 response = 2;
    GVariant* results = nullptr;
};

void takeResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                  GVariant* parameters, gpointer data) {
    auto& request = *static_cast<Request*>(data);
    if (request.answered || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})")))
        return;
    request.answered = true;
    g_variant_get(parameters, "(u@a{sv})", &request.response, &request.results);
    g_main_loop_quit(request.loop);
}

void listenOn(Request& request, std::string path) {
    if (request.subscription != 0)
        g_dbus_connection_signal_unsubscribe(request.bus, request.subscription);
    request.path = std::move(path);
    request.subscription = g_dbus_connection_signal_subscribe(
        request.bus, PortalName, RequestInterface, "Response", request.path.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, takeResponse, &request, nullptr);
}

void portalVanished(GDBusConnection*, const gchar*, gpointer data) {
    auto& request = *static_cast<Request*>(data);
    request.portalGone = true;
    g_main_loop_quit(request.loop);
}

gboolean terminate(gpointer data) {
    auto& request = *static_cast<Request*>(data);
    request.terminated = true;
    g_main_loop_quit(request.loop);
    return G_SOURCE_REMOVE;
}

// The chosen file's path, decoded exactly from its file:// URI; empty for any other URI.
std::string chosenPath(GVariant* results) {
    std::string path;
    const gchar** uris = nullptr;
    if (results == nullptr || !g_variant_lookup(results, "uris", "^a&s", &uris))
        return path;
    if (uris[0] != nullptr) {
        if (gchar* file = g_filename_from_uri(uris[0], nullptr, nullptr)) {
            path = file;
            g_free(file);
        }
    }
    g_free(uris);
    return path;
}

PortalAnswer ask(GDBusConnection* bus, unsigned long gameWindow, const char* title) {
    if (fileChooserVersion(bus) < 1)
        return {};
    Request request;
    request.loop = g_main_loop_new(nullptr, FALSE);
    request.bus = bus;
    const std::string token = "punching_game_" + std::to_string(g_random_int());
    // Listened to before the call, which the answer may follow at once.
    listenOn(request, requestPath(bus, token));
    const guint watch = g_bus_watch_name_on_connection(
        bus, PortalName, G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr, portalVanished, &request, nullptr);
    gchar* parent = g_strdup_printf("x11:%lx", gameWindow);
    GVariant* reply = g_dbus_connection_call_sync(
        bus, PortalName, PortalPath, FileChooser, "OpenFile",
        g_variant_new("(ss@a{sv})", gameWindow != 0 ? parent : "", title, openFileOptions(token)),
        G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, CallMilliseconds, nullptr, nullptr);
    g_free(parent);
    if (reply != nullptr) {
        const gchar* handle = nullptr;
        g_variant_get(reply, "(&o)", &handle);
        // Old portals make a path of their own.
        if (request.path != handle)
            listenOn(request, handle);
        // Ended by SIGTERM (a session that ends), it closes the request first, and the
        // portal's dialog with it. Killed, it leaves the bus, and the portal closes it then.
        const guint signalSource = g_unix_signal_add(SIGTERM, terminate, &request);
        Centring centring;
        centring.game = gameWindow;
        centring.x = gameWindow != 0 ? XOpenDisplay(nullptr) : nullptr;
        const guint centringSource =
            centring.x != nullptr
                ? g_timeout_add(CentringLookMilliseconds, keepDialogCentred, &centring)
                : 0;
        if (!request.answered)
            g_main_loop_run(request.loop);
        if (!request.terminated)
            g_source_remove(signalSource);
        if (centringSource != 0 && g_main_context_find_source_by_id(nullptr, centringSource))
            g_source_remove(centringSource);
        if (centring.x != nullptr)
            XCloseDisplay(centring.x);
        g_variant_unref(reply);
    }
    if (request.terminated && !request.answered)
        g_dbus_connection_call_sync(bus, PortalName, request.path.c_str(), RequestInterface,
                                    "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE,
                                    CallMilliseconds, nullptr, nullptr);
    g_bus_unwatch_name(watch);
    g_dbus_connection_signal_unsubscribe(bus, request.subscription);
    g_main_loop_unref(request.loop);

    PortalAnswer answer;
    if (request.terminated)
        answer.outcome = PortalOutcome::Cancelled;
    else if (request.answered && request.response == ResponseSuccess) {
        answer.path = chosenPath(request.results);
        answer.outcome = answer.path.empty() ? PortalOutcome::Cancelled : PortalOutcome::Chosen;
    } else if (request.answered && request.response == ResponseCancelled)
        answer.outcome = PortalOutcome::Cancelled;
    if (request.results != nullptr)
        g_variant_unref(request.results);
    return answer;
}

} // namespace

PortalAnswer chooseThroughPortal(unsigned long gameWindow, const char* title) {
    if (!onPlasma())
        return {};
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr)
        return {};
    // A bus that goes away ends the request, not the program, which then shows GTK's dialog.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    PortalAnswer answer = ask(bus, gameWindow, title);
    g_object_unref(bus);
    return answer;
}
