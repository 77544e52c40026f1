/*
 * Runs the open-file dialog as a child process and takes the chosen path from a pipe. The caller
 * blocks until the pipe reaches end of file, then reaps the child and accepts the path only on
 * exit status 0. Failures and a cancelled dialog both give an empty path.
 */
#include "screens/FileDialog.hpp"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace {

// The dialog program is installed beside the game's executable.
constexpr const char* DialogProgramName = "punching-game-file-dialog";

std::filesystem::path dialogProgram() {
    std::error_code error;
    // The link names the running executable, so the lookup does not depend on the working
    // directory.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return self.parent_path() / DialogProgramName;
}

// Collects bytes until end of file; a read interrupted by a signal is retried, and another error
// returns what has arrived so far.
std::string readAll(int fd) {
    std::string bytes;
    char buffer[4096];
    while (true) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0)
            bytes.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            return bytes;
    }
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

std::filesystem::path chooseImageFile() {
    const std::filesystem::path program = dialogProgram();
    if (program.empty())
        return {};
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return {};

    // The dialog's path comes back on its standard output; GTK's own warnings stay off the
    // game's console.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends close on exec; only this duplicate stays open in the dialog program.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string programName = program.string();
    char* arguments[] = {programName.data(), nullptr};
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, programName.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to close before readAll, which would otherwise never see end of
    // file.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return {};
    }

    // Modal: the game waits here until the player has closed the dialog.
    const std::string chosen = readAll(output[0]);
    close(output[0]);
    if (!exitedCleanly(child))
        return {};
    return std::filesystem::path(chosen);
}
