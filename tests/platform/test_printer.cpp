// The printer: PRINTER.TXT kept open for an output run, the printer
// command, failures reported, control bytes replaced, nothing lost on a kill.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/headless_machine.h"
#include "platform/printer.h"
#include "tests/support/test_support.h"

namespace quendal {
namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::TempFolder;
using test_support::writeFile;

// A printer command that appends a RUN line and then its input to a file.
fs::path recorder(const TempFolder& folder) {
    const fs::path script = folder / "record printer.sh";
    writeFile(script, "#!/bin/sh\necho RUN >> \"$1\"\ncat >> \"$1\"\n");
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

TEST(Printer, AnOutputRunAppendsItsLinesWithCrLf) {
    TempFolder folder;
    writeFile(folder / "PRINTER.TXT", "EARLIER\r\n");
    Printer printer(folder.path(), "");
    EXPECT_TRUE(printer.printLine("   Race # 1"));
    EXPECT_TRUE(printer.printLine(""));
    // Each line is in the file as soon as printLine returns.
    EXPECT_EQ(readFile(folder / "PRINTER.TXT"), "EARLIER\r\n   Race # 1\r\n\r\n");
    printer.endRun();
    EXPECT_TRUE(printer.printLine("next run"));
    printer.endRun();
    EXPECT_EQ(readFile(folder / "PRINTER.TXT"), "EARLIER\r\n   Race # 1\r\n\r\nnext run\r\n");
    EXPECT_EQ(printer.problem(), "");
}

TEST(Printer, ControlBytesOfANameBecomeStandIns) {
    TempFolder folder;
    HeadlessMachine machine(folder.path());
    machine.usePrinterFile();
    EXPECT_TRUE(machine.printLine(" 5 - Bad\x1b[2J\aDog\x7f\t"));
    machine.endPrinting();
    EXPECT_EQ(readFile(folder / "PRINTER.TXT"), " 5 - Bad?[2J?Dog??\r\n");
    ASSERT_EQ(machine.printed().size(), 1u);
    EXPECT_EQ(machine.printed()[0], " 5 - Bad?[2J?Dog??");
}

TEST(Printer, AFolderNamedPrinterTxtFailsWithItsMessage) {
    TempFolder folder;
    fs::create_directory(folder / "PRINTER.TXT");
    HeadlessMachine machine(folder.path());
    machine.usePrinterFile();
    EXPECT_FALSE(machine.printLine("a line"));
    EXPECT_EQ(machine.printerProblem(), kPrinterFileProblem);
    EXPECT_FALSE(machine.printLine("another"));
    machine.endPrinting();
    EXPECT_EQ(machine.printerProblem(), kPrinterFileProblem);
    // A later output run that prints nothing (the screen alone) had no problem.
    machine.endPrinting();
    EXPECT_EQ(machine.printerProblem(), "");
}

TEST(Printer, TheCommandGetsEachRunOnItsInputWithoutAShell) {
    TempFolder folder;
    const fs::path got = folder / "got $HOME.txt";  // no expansion: the name is taken as written
    const std::string command = "'" + recorder(folder).string() + "' \"" + got.string() + "\"";
    Printer printer(folder.path(), command);
    for (int run = 1; run <= 2; ++run) {
        EXPECT_TRUE(printer.printLine("line " + std::to_string(run)));
        EXPECT_TRUE(printer.printLine("bell\a"));
        printer.endRun();
        EXPECT_EQ(printer.problem(), "");
    }
    EXPECT_EQ(readFile(got), "RUN\nline 1\r\nbell?\r\nRUN\nline 2\r\nbell?\r\n");
    EXPECT_EQ(readFile(folder / "PRINTER.TXT"), "line 1\r\nbell?\r\nline 2\r\nbell?\r\n");
}

TEST(Printer, ACommandThatCannotStartOrFailsIsReported) {
    TempFolder folder;
    const fs::path failing = folder / "fail.sh";
    writeFile(failing, "#!/bin/sh\nexit 3\n");
    fs::permissions(failing, fs::perms::owner_all);
    struct Case {
        std::string command;
        bool firstLinePrints;  // false: the failure shows at the first line
    };
    const Case cases[] = {
        {"no-such-printer-command -d office", false},
        {"'unterminated", false},
        {failing.string(), true},  // starts, takes nothing, ends with status 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Printer printer(folder.path(), c.command);
        const bool printed = printer.printLine("first");
        if (!c.firstLinePrints) {
            EXPECT_FALSE(printed);
            EXPECT_EQ(printer.problem(), kPrinterCommandProblem);
        }
        // Many lines into a command that has gone must not kill the program.
        for (int i = 0; i < 2000; ++i) printer.printLine(std::string(100, 'x'));
        printer.endRun();
        EXPECT_EQ(printer.problem(), kPrinterCommandProblem);
    }
}

TEST(Printer, CommandWordsSplitAsAShellWouldWithoutExpansion) {
    using Words = std::vector<std::string>;
    struct Case {
        std::string_view line;
        std::optional<Words> words;
    };
    const Case cases[] = {
        {"lp -d office", Words{"lp", "-d", "office"}},
        {"  lp\t -d  office ", Words{"lp", "-d", "office"}},
        {"lp -t 'Race report' -o \"a b\"", Words{"lp", "-t", "Race report", "-o", "a b"}},
        {"lp $PRINTER ~ *.txt", Words{"lp", "$PRINTER", "~", "*.txt"}},
        {"a\\ b 'it''s' \"q\\\"uote\\$x\\n\"", Words{"a b", "its", "q\"uote$x\\n"}},
        {"''", Words{""}},
        {"", Words{}},
        {"lp 'open", std::nullopt},
        {"lp \"open", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(splitCommandWords(c.line), c.words) << c.line;
}

// The README's converting printer command, `sh -c 'iconv -f CP437 -t UTF-8 |
// lp'`, with a file in place of lp: the quotes keep the pipeline one word
// for sh, and the code page 437 bytes of a name arrive as UTF-8.
TEST(Printer, AShellPipelineThroughIconvGetsTheLinesAsUtf8) {
    TempFolder folder;
    const fs::path converted = folder / "converted.txt";
    {
        Printer printer(folder.path(),
                        "sh -c 'iconv -f CP437 -t UTF-8 > \"$0\"' '" + converted.string() + "'");
        EXPECT_TRUE(printer.printLine(" 3 - Caf\x82 \xc9\xcd\xbb"));
        printer.endRun();
        EXPECT_EQ(printer.problem(), "");
    }
    EXPECT_EQ(readFile(converted), " 3 - Caf\xc3\xa9 \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97\r\n");
    EXPECT_EQ(readFile(folder / "PRINTER.TXT"), " 3 - Caf\x82 \xc9\xcd\xbb\r\n");
}

TEST(Printer, AKillInTheMiddleOfARunLosesNoPrintedLine) {
    TempFolder folder;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Prints numbered lines and reports each one that printLine took.
        ::close(report[0]);
        Printer printer(folder.path(), "");
        for (int n = 1;; ++n) {
            if (!printer.printLine("line " + std::to_string(n) + std::string(60, '.'))) ::_exit(2);
            if (::write(report[1], &n, sizeof n) != sizeof n) ::_exit(3);
        }
    }
    ::close(report[1]);
    int last = 0;
    while (last < 5000) {
        ASSERT_EQ(::read(report[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Whole lines, in order, and at least every one that was reported printed.
    const std::string text = readFile(folder / "PRINTER.TXT");
    int count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "a torn last line";
        ++count;
        ASSERT_EQ(text.substr(at, end - at), "line " + std::to_string(count) + std::string(60, '.'));
        at = end + 2;
    }
    EXPECT_GE(count, last);
}

TEST(Printer, AFifoIsWrittenOnlyWhileAReaderHoldsIt) {
    TempFolder folder;
    const fs::path fifo = folder / "PRINTER.TXT";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        // No reader: refused at once, never waited on.
        Printer printer(folder.path(), "");
        EXPECT_FALSE(printer.printLine("lost"));
        EXPECT_EQ(printer.problem(), kPrinterFileProblem);
        printer.endRun();
    }
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        Printer printer(folder.path(), "");
        EXPECT_TRUE(printer.printLine("   Race # 1"));
        printer.endRun();
    }
    char got[32] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 13);
    EXPECT_EQ(std::string(got, 13), "   Race # 1\r\n");
    ::close(reader);
}

}  // namespace
}  // namespace quendal
