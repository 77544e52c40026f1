// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "dialog/FileDialogPortal.hpp"

#include "dialog/PictureFilter.hpp"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gio/gio.h>
#include <glib-unix.h>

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
        // The game ends the dialog with SIGTERM when it is to close: the portal's dialog goes
        // with the request.
        const guint signalSource = g_unix_signal_add(SIGTERM, terminate, &request);
        if (!request.answered)
            g_main_loop_run(request.loop);
        if (!request.terminated)
            g_source_remove(signalSource);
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
