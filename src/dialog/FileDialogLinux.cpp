// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "dialog/FileDialog.hpp"
#include "dialog/XWindows.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The dialog program is installed beside the game's executable.
constexpr const char* DialogProgramName = "punching-game-file-dialog";

std::filesystem::path dialogProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return self.parent_path() / DialogProgramName;
}

// How long the game waits for the dialog at a time before it takes its window's events again: a
// few times a frame, so that the window manager's pings never wait long for an answer.
constexpr int WaitSliceMilliseconds = 4;

// Tells when the game's window has lost pixels: without a compositor that keeps them, the X
// server reports each part of the window that comes to light (the dialog moved away, the window
// made larger), and that part shows garbage until the game paints it again. On a connection of
// its own, since the window's own connection doesn't ask for these reports.
class ExposureWatch {
public:
    explicit ExposureWatch(Window window) : display(XOpenDisplay(nullptr)) {
        if (display == nullptr)
            return;
        XSelectInput(display, window, ExposureMask);
        XFlush(display);
    }
    ~ExposureWatch() {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    ExposureWatch(const ExposureWatch&) = delete;
    ExposureWatch& operator=(const ExposureWatch&) = delete;

    int descriptor() const { return display == nullptr ? -1 : ConnectionNumber(display); }

    bool exposed() {
        bool any = false;
        while (display != nullptr && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            any = any || event.type == Expose;
        }
        return any;
    }

private:
    Display* display;
};

// Everything the dialog wrote, once it has exited. The pipe's end alone would not tell: a process
// that the dialog started may hold the pipe open long after the dialog is gone. Nothing when the
// game is to close before the dialog has answered: the dialog is left running for the caller to
// end.
std::optional<std::string> readUntilExit(int fd, pid_t child, const DialogOwner& owner) {
    // By system call: the C library's wrapper is recent, and lacks C linkage in some releases.
    // Without the descriptor, the pipe's end has to do.
    const int exitNotice = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    ExposureWatch exposure(owner.window);
    // poll skips a negative fd
    pollfd watched[] = {
        {fd, POLLIN, 0}, {exitNotice, POLLIN, 0}, {exposure.descriptor(), POLLIN, 0}};
    std::string bytes;
    char buffer[4096];
    bool exited = false;
    bool closing = false;
    while (true) {
        if (!exited) {
            const int ready = poll(watched, 3, WaitSliceMilliseconds);
            if (ready < 0 && errno != EINTR)
                break;
            // The window is served only while the dialog has not answered yet: what comes for
            // the window after the answer is the game's to take once it goes on.
            if (ready <= 0 || (watched[0].revents == 0 && watched[1].revents == 0)) {
                if (owner.keepAnswering && !owner.keepAnswering()) {
                    closing = true;
                    break;
                }
                if (exposure.exposed() && owner.repaint)
                    owner.repaint();
                continue;
            }
            // Once it has exited, all it wrote is in the pipe: take that, then stop at an empty
            // pipe.
            exited = watched[1].revents != 0;
            if (exited)
                fcntl(fd, F_SETFL, O_NONBLOCK);
        }
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0)
            bytes.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    if (exitNotice >= 0)
        close(exitNotice);
    if (closing)
        return std::nullopt;
    return bytes;
}

// A dialog program that can't be started (a packager's or a by-hand install's mistake) is named
// once on the console: the buttons that choose a picture do nothing else.
void reportUnstartable(const std::filesystem::path& program, int error) {
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    std::cout << "ERROR: Could not start the picture dialog " << program.string() << ": "
              << std::strerror(error) << std::endl;
}

// The server's time now, which a window property's change tells, on a window of the game's own
// that nobody sees.
Time serverTime(Display* display) {
    const Window root = DefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    const Window own = XCreateWindow(display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                                     CopyFromParent, CWEventMask, &attributes);
    XChangeProperty(display, own, XA_WM_NAME, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent event;
    XWindowEvent(display, own, PropertyChangeMask, &event);
    XDestroyWindow(display, own);
    return event.xproperty.time;
}

// Whether the input focus `focus` is no program's window: X gives key events then to the window
// under the pointer, or to none.
bool nobodys(Display* display, Window focus) {
    return focus == None || focus == PointerRoot || focus == DefaultRootWindow(display);
}

// How long a window manager that was asked to give the game window the keyboard may leave it
// with nobody before the game takes it itself.
constexpr auto ActivationTime = std::chrono::milliseconds(250);

// Asks the window manager to give `window` the keyboard, as an application, so that its focus
// stealing prevention weighs the request. One that already counts the game window as the one to
// have the keyboard, having found its input hint still off as the dialog went, does nothing
// (KWin): then, where the keyboard is still with nobody, the game takes it itself.
void askForActivation(Display* display, Window window, Time now) {
    // From an application, at `now`.
    askWindowManager(display, window, "_NET_ACTIVE_WINDOW", {1, static_cast<long>(now)});
    const auto deadline = std::chrono::steady_clock::now() + ActivationTime;
    while (true) {
        const Window focus = inputFocus(display);
        if (focus == window || !nobodys(display, focus))
            return;
        if (std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(WaitSliceMilliseconds));
    }
    XSetInputFocus(display, window, RevertToPointerRoot, now);
}

// While it has the keyboard, the dialog has the window manager give the game window none (its
// input hint off), and gives it back before it closes; a dialog that was killed could not, nor
// could it hand the keyboard back. So once the dialog has gone, however it went, the game asks
// for the keyboard as a program may for its own window: from the window manager where one runs;
// with none, by taking it itself where no other program has it. At the server's time: the
// request follows from the player's dealings with the dialog, whose input came after any to the
// game. The game itself never turns its hint off.
void takeKeyboardAgain(Window window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    if (XWMHints* hints = XGetWMHints(display, window)) {
        if ((hints->flags & InputHint) != 0 && hints->input == False) {
            hints->input = True;
            XSetWMHints(display, window, hints);
        }
        XFree(hints);
    }
    const Time now = serverTime(display);
    // A window manager that activates a window on request (EWMH's _NET_ACTIVE_WINDOW).
    if (windowManagerSupports(display, "_NET_ACTIVE_WINDOW"))
        askForActivation(display, window, now);
    else if (nobodys(display, inputFocus(display)))
        XSetInputFocus(display, window, RevertToPointerRoot, now);
    XCloseDisplay(display);
}

bool exitedCleanly(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::filesystem::path chooseImageFile(const DialogOwner& owner) {
    const std::filesystem::path program = dialogProgram();
    if (program.empty())
        return {};
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return {};

    // A game started with SIGCHLD ignored would have the dialog reaped unseen, its answer lost
    // with its exit status. The game starts no other child that this could concern.
    std::signal(SIGCHLD, SIG_DFL);

    // The dialog's path comes back on its standard output; GTK's own warnings stay off the
    // game's console. The game names itself, so that the dialog can tell when it came too late,
    // and its window, which the dialog then belongs to.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string programName = program.string();
    std::string gameProcess = std::to_string(getpid());
    std::string gameWindow = std::to_string(owner.window);
    char* arguments[] = {programName.data(), gameProcess.data(), gameWindow.data(), nullptr};
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, programName.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        reportUnstartable(program, spawned);
        return {};
    }

    // Modal: the game waits here until the player has closed the dialog, serving its window
    // meanwhile. A game that is to close takes the dialog with it, whatever the player has
    // half picked in it: killed, it can neither hold on nor answer, and its windows go with its
    // connection to the X server.
    const std::optional<std::string> chosen = readUntilExit(output[0], child, owner);
    close(output[0]);
    if (!chosen)
        kill(child, SIGKILL);
    const bool answered = exitedCleanly(child) && chosen;
    if (chosen)
        takeKeyboardAgain(owner.window);
    if (!answered)
        return {};
    return std::filesystem::path(*chosen);
}
