/*
 * Runs zenity as a child process and collects the path it prints through a pipe, without making
 * the caller wait. A successful ask leaves the child's pid and the pipe's read end in the object;
 * answer is then called repeatedly until the child has ended, and clears both. A pid_ above 0
 * means a dialog is open, and only one can be at a time. Once failed_ is set it stays set, and
 * available is false from then on.
 */
#include "FileChooser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        // The last folder has no colon after it, so the end is capped at the text's size. In
        // "/usr/bin:/bin" the ends are 8 and 13; start then becomes 14 and the loop stops. Empty
        // entries are skipped.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

FileChooser::~FileChooser()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waiting collects the ended child, which would otherwise stay as a zombie.
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0)
        close(output_);
}

bool FileChooser::available() { return !failed_ && std::getenv("DISPLAY") != nullptr && onPath("zenity"); }

bool FileChooser::ask(Mode mode, const std::string& title, const std::string& startPath)
{
    if (pid_ > 0 || !available())
        return false;
    std::vector<std::string> arguments = {"zenity", "--file-selection", "--title=" + title};
    if (mode == Mode::save)
        arguments.push_back("--save");
    if (mode == Mode::folder)
        arguments.push_back("--directory");
    if (!startPath.empty())
        arguments.push_back("--filename=" + startPath);
    // The pointers lead into the strings of `arguments`, which must therefore be complete here and
    // outlive the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int ends[2];
    // Close-on-exec keeps both pipe ends out of the child, except for the copy made as its
    // standard output.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int started = posix_spawnp(&pid_, "zenity", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (started != 0) {
        close(ends[0]);
        pid_ = -1;
        failed_ = true;
        return false;
    }
    output_ = ends[0];
    // Reads must return at once when nothing is there, or answer would stop the window while the
    // dialog is open.
    fcntl(output_, F_SETFL, O_NONBLOCK);
    chosen_.clear();
    return true;
}

std::optional<std::optional<std::string>> FileChooser::answer()
{
    if (pid_ <= 0)
        return std::nullopt;
    char buffer[4096];
    for (ssize_t got; (got = read(output_, buffer, sizeof buffer)) > 0;)
        chosen_.append(buffer, static_cast<std::size_t>(got));
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return std::nullopt;
    // The child may have written between the read above and its end; that output is still in the
    // pipe.
    for (ssize_t got; (got = read(output_, buffer, sizeof buffer)) > 0;)
        chosen_.append(buffer, static_cast<std::size_t>(got));
    close(output_);
    output_ = -1;
    pid_ = -1;
    // zenity ends with 1 on Cancel, and with another status when it could
    // not show its dialog at all: then the typed path is the way.
    const int exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exit != 0 && exit != 1)
        failed_ = true;
    while (!chosen_.empty() && (chosen_.back() == '\n' || chosen_.back() == '\r'))
        chosen_.pop_back();
    // The outer optional is filled and the inner one empty: the dialog has closed without a path,
    // unlike the plain nullopt for one still open.
    if (exit != 0 || chosen_.empty())
        return std::optional<std::string>();
    return std::optional<std::string>(chosen_);
}
