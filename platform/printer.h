// The printer: a stream of lines, each ended by CR LF, appended to
// PRINTER.TXT in the working folder and, when QUENDAL_PRINTER names a
// command, also sent to that command's standard input.
//
// An output run (from its first line to endRun) opens the file once and
// starts the command once; every line is handed to the system as it is
// written (one write call), so a kill loses nothing already printed. Every
// line passes through printableLine, so no control byte reaches the file or
// the command. A file or command that cannot be written or started makes
// printLine return false for the rest of the run, and problem() names which.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

inline constexpr std::string_view kPrinterFileName = "PRINTER.TXT";
// The environment variable that names a printer command, as a shell would
// split it ("lp -d office"), started without a shell.
inline constexpr const char* kPrinterCommandVariable = "QUENDAL_PRINTER";

// What the user is told when printing fails.
inline constexpr std::string_view kPrinterFileProblem = "PRINTER.TXT could not be written!";
inline constexpr std::string_view kPrinterCommandProblem = "The printer command could not be started!";

// The words of a command line as a shell splits them: blanks and tabs
// separate words, single quotes keep everything literally, double quotes
// keep everything but \" \\ \$ \` and a backslash-newline, a backslash
// outside quotes keeps the next character. Nothing is expanded. nullopt for
// an unterminated quote.
std::optional<std::vector<std::string>> splitCommandWords(std::string_view line);

class Printer {
public:
    // command: the printer command line (QUENDAL_PRINTER), empty for none.
    Printer(std::filesystem::path folder, std::string command);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Sends one line (CR LF added). False when it could not be printed.
    bool printLine(std::string_view text);
    // Ends the run: the file is closed, the command's input closed and the
    // command waited for (a command that ends with a failure status is a
    // problem of this run too).
    void endRun();
    // What went wrong in the current (or just ended) run; empty when nothing did.
    std::string_view problem() const { return problem_; }
    // How the printer tells that the run must stop (a stop signal is
    // pending): a command that stops taking lines, or does not end, then
    // does not hold the program up. None: the printer never gives up.
    void setStopCheck(bool (*stopRequested)()) { stopRequested_ = stopRequested; }

private:
    bool startRun();
    bool startCommand();
    void fail(std::string_view problem);

    std::filesystem::path file_;
    std::string command_;
    bool running_ = false;
    bool failed_ = false;
    int fileFd_ = -1;
    int commandFd_ = -1;
    pid_t commandPid_ = -1;
    std::string problem_;
    bool (*stopRequested_)() = nullptr;
    std::string line_;  // the line being sent, kept to save allocations
};

// The printer command line of this process's environment (empty when none).
std::string printerCommandFromEnvironment();

}  // namespace quendal
