// The printer file and the printer command.
#include "platform/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/printer_text.h"
#include "platform/write_all.h"

extern char** environ;

namespace quendal {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// SIGPIPE is ignored while a command takes the lines, so that a command that
// ends early makes a write fail instead of killing the program.
struct sigaction g_pipeBefore {};

void ignoreBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &g_pipeBefore);
}

void restoreBrokenPipe() {
    sigaction(SIGPIPE, &g_pipeBefore, nullptr);
}

}  // namespace

std::optional<std::vector<std::string>> splitCommandWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            word.append(line.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= line.size()) return std::nullopt;
                const char d = line[i];
                if (d == '"') break;
                if (d == '\\' && i + 1 < line.size()) {
                    const char next = line[i + 1];
                    if (next == '\n') {
                        ++i;
                        continue;
                    }
                    if (next == '"' || next == '\\' || next == '$' || next == '`') {
                        word += next;
                        ++i;
                        continue;
                    }
                }
                word += d;
            }
        } else if (c == '\\') {
            if (i + 1 < line.size()) {
                if (line[i + 1] != '\n') word += line[i + 1];
                ++i;
            }
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::string printerCommandFromEnvironment() {
    const char* command = std::getenv(kPrinterCommandVariable);
    return command == nullptr ? std::string() : std::string(command);
}

Printer::Printer(std::filesystem::path folder, std::string command)
    : file_(std::move(folder) / kPrinterFileName), command_(std::move(command)) {}

Printer::~Printer() {
    endRun();
}

void Printer::fail(std::string_view problem) {
    failed_ = true;
    if (problem_.empty()) problem_ = std::string(problem);
}

bool Printer::startCommand() {
    const auto words = splitCommandWords(command_);
    if (!words || words->empty()) return false;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;

    std::vector<std::string> argvText = *words;
    std::vector<char*> argv;
    for (std::string& word : argvText) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The command reads the lines; what it writes itself would land on the
    // program's screen, so its output goes nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int started = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeFds[0]);
    if (started != 0) {
        ::close(pipeFds[1]);
        return false;
    }
    commandPid_ = pid;
    commandFd_ = pipeFds[1];
    ignoreBrokenPipe();
    return true;
}

namespace {

// PRINTER.TXT opened without blocking: a regular file (made when missing),
// or a FIFO that a reader holds open (a FIFO without one is refused at
// once, ENXIO), which stays non-blocking so that a reader who stops reading
// fails the write after a while instead of holding the program for ever.
// Anything else (a folder, a device) is refused.
int openPrinterFile(const std::filesystem::path& file) {
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
        return fd;
    }
    if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) return fd;
    ::close(fd);
    return -1;
}

}  // namespace

bool Printer::startRun() {
    running_ = true;
    failed_ = false;
    problem_.clear();
    fileFd_ = openPrinterFile(file_);
    if (fileFd_ < 0) fail(kPrinterFileProblem);
    if (!command_.empty() && !startCommand()) fail(kPrinterCommandProblem);
    return !failed_;
}

bool Printer::printLine(std::string_view text) {
    if (!running_ && !startRun()) return false;
    if (failed_) return false;
    line_ = printableLine(text);
    line_ += kLineEnd;
    if (!writeAll(fileFd_, line_, stopRequested_)) fail(kPrinterFileProblem);
    if (commandFd_ >= 0 && !writeAll(commandFd_, line_, stopRequested_)) fail(kPrinterCommandProblem);
    return !failed_;
}

void Printer::endRun() {
    if (!running_) {
        problem_.clear();  // a run that printed nothing had no problem
        return;
    }
    running_ = false;
    if (fileFd_ >= 0 && ::close(fileFd_) != 0) fail(kPrinterFileProblem);
    fileFd_ = -1;
    if (commandFd_ >= 0) {
        ::close(commandFd_);
        commandFd_ = -1;
        int status = 0;
        bool waited = false;
        for (;;) {
            if (::waitpid(commandPid_, &status, 0) >= 0) {
                waited = true;
                break;
            }
            if (errno != EINTR) break;
            // Asked to stop while the command has not ended: end it.
            if (stopRequested_ && stopRequested_()) ::kill(commandPid_, SIGTERM);
        }
        if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(kPrinterCommandProblem);
        restoreBrokenPipe();
    }
    commandPid_ = -1;
}

}  // namespace quendal
