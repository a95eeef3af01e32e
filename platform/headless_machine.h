// The headless backend: the same grid, a scripted keyboard, a captured
// printer and real files in a folder as the disks. Used by tests to run
// whole dialogs end to end.
//
// Key scripts are text: each character is a key, except these tokens:
//   {ENTER} CR   {BS} backspace (8)   {ESC} 27   {TAB} 9
//   {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END} {PGUP} {PGDN} {INS} {DEL} {F1}..{F10}
//   {IDLE} one poll that finds no key; {IDLE n} n such polls. Keys before an
//          idle poll count as typed ahead: discarding typed keys drops them.
//   {SIGTERM} {SIGINT} {SIGHUP} {SIGQUIT}  the poll reports that the run must stop
//   {{ a literal '{'
// When the script is used up, the next poll throws ScriptEnded.
//
// Printed lines are captured (through printableLine, as every backend
// prints them). With usePrinterFile they also go through the terminal
// backend's printer into PRINTER.TXT of the working folder (and a command).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/printer.h"

namespace quendal {

struct ScriptStep {
    enum class Kind : std::uint8_t { Key, Idle, Signal };
    Kind kind = Kind::Key;
    Key key;
    int signal = 0;
};

// Parses a key script as described above; unknown tokens are taken literally.
std::vector<ScriptStep> parseKeyScript(std::string_view script);

class HeadlessMachine : public Machine {
public:
    explicit HeadlessMachine(std::filesystem::path workingFolder, std::string_view script = {});

    void addKeys(std::string_view script);

    CellScreen& screen() override { return screen_; }
    Key pollKey() override;
    void discardTypedKeys() override;
    void bell() override { ++bells_; }
    bool printLine(std::string_view text) override;
    void endPrinting() override;
    std::string_view printerProblem() const override;
    void present() override;
    const Disks& disks() const override { return disks_; }
    bool handOver(std::string_view programName) override;

    // What a test inspects.
    const std::vector<std::string>& printed() const { return printed_; }
    const std::string& handedOverTo() const { return handedOverTo_; }
    int bells() const { return bells_; }
    long polls() const { return polls_; }
    // The grid as text at each present(), in order.
    const std::vector<std::string>& presented() const { return presented_; }
    bool scriptUsedUp() const { return steps_.empty(); }
    // When false, handOver reports that the program could not be started.
    void setHandOverWorks(bool works) { handOverWorks_ = works; }
    // Prints into PRINTER.TXT of the working folder too, and to the printer
    // command when one is given, as the terminal backend does.
    void usePrinterFile(std::string command = {});

private:
    CellScreen screen_;
    Disks disks_;
    std::deque<ScriptStep> steps_;
    std::vector<std::string> printed_;
    std::unique_ptr<Printer> printer_;
    std::vector<std::string> presented_;
    std::string handedOverTo_;
    int bells_ = 0;
    long polls_ = 0;
    bool handOverWorks_ = true;
};

}  // namespace quendal
