// The headless backend used by tests.
#include "platform/headless_machine.h"

#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/printer_text.h"

namespace quendal {
namespace {

// Runs a program without a terminal: a text script is parsed into steps, pollKey consumes them
// from the front of a queue, and output is recorded for later inspection. A step yields a key,
// yields no key, or throws StopRequested; an empty queue throws ScriptEnded, so a dialog that
// waits for more input ends instead of looping. Printed lines, screens shown and the hand-over
// target are kept in the machine, with a real printer attached only on request.
const std::map<std::string, Key, std::less<>>& namedKeys() {
    static const std::map<std::string, Key, std::less<>> keys = [] {
        std::map<std::string, Key, std::less<>> k{
            {"ENTER", Key::character(13)},        {"BS", Key::character(8)},
            {"ESC", Key::character(27)},          {"TAB", Key::character(9)},
            {"UP", Key::extended(scan::kUp)},     {"DOWN", Key::extended(scan::kDown)},
            {"LEFT", Key::extended(scan::kLeft)}, {"RIGHT", Key::extended(scan::kRight)},
            {"HOME", Key::extended(scan::kHome)}, {"END", Key::extended(scan::kEnd)},
            {"PGUP", Key::extended(scan::kPgUp)}, {"PGDN", Key::extended(scan::kPgDn)},
            {"INS", Key::extended(scan::kIns)},   {"DEL", Key::extended(scan::kDel)},
        };
        for (int f = 1; f <= 10; ++f) {
            // F3 becomes kF1 + 2, so the scan codes of F1 to F10 must be consecutive.
            k["F" + std::to_string(f)] = Key::extended(static_cast<std::uint8_t>(scan::kF1 + f - 1));
        }
        return k;
    }();
    return keys;
}

std::optional<int> stopSignalNamed(std::string_view token) {
    static constexpr std::pair<std::string_view, int> kSignals[] = {
        {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}};
    for (const auto& [name, sig] : kSignals) {
        if (token == name) return sig;
    }
    return std::nullopt;
}

}  // namespace

std::vector<ScriptStep> parseKeyScript(std::string_view script) {
    std::vector<ScriptStep> steps;
    auto literal = [&](char c) {
        steps.push_back({ScriptStep::Kind::Key, Key::character(static_cast<std::uint8_t>(c)), 0});
    };
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c != '{') {
            literal(c);
            continue;
        }
        // Tested before the search for '}', so that a doubled brace is not read as the start of a
        // token.
        if (i + 1 < script.size() && script[i + 1] == '{') {
            literal('{');
            ++i;
            continue;
        }
        const std::size_t close = script.find('}', i);
        // A '{' that is never closed is typed as it stands, and the text after it is read as
        // usual.
        if (close == std::string_view::npos) {
            literal(c);
            continue;
        }
        const std::string_view token = script.substr(i + 1, close - i - 1);
        if (auto it = namedKeys().find(token); it != namedKeys().end()) {
            steps.push_back({ScriptStep::Kind::Key, it->second, 0});
        } else if (token == "IDLE" || token.starts_with("IDLE ")) {
            // "{IDLE 3}" adds three steps. strtol gives 0 for text that is no number, so "{IDLE
            // x}" adds none.
            long n = token == "IDLE" ? 1 : std::strtol(std::string(token.substr(5)).c_str(), nullptr, 10);
            for (long k = 0; k < n; ++k) steps.push_back({ScriptStep::Kind::Idle, Key::none(), 0});
        } else if (auto sig = stopSignalNamed(token)) {
            steps.push_back({ScriptStep::Kind::Signal, Key::none(), *sig});
        } else {
            // Only the brace is taken here and i stays on it, so "{FOO}" becomes five keys.
            literal(c);
            continue;
        }
        // The loop's own ++i then steps past the closing brace.
        i = close;
    }
    return steps;
}

HeadlessMachine::HeadlessMachine(std::filesystem::path workingFolder, std::string_view script)
    : disks_(std::move(workingFolder)) {
    addKeys(script);
}

void HeadlessMachine::addKeys(std::string_view script) {
    for (const ScriptStep& step : parseKeyScript(script)) steps_.push_back(step);
}

Key HeadlessMachine::pollKey() {
    // Counted before the empty check, so the poll that throws ScriptEnded is included.
    ++polls_;
    if (steps_.empty()) throw ScriptEnded{};
    const ScriptStep step = steps_.front();
    // Removed before the switch can throw, so a poll after a stop signal goes on with the next
    // step.
    steps_.pop_front();
    switch (step.kind) {
        case ScriptStep::Kind::Idle:
            return Key::none();
        case ScriptStep::Kind::Signal:
            throw StopRequested(step.signal);
        case ScriptStep::Kind::Key:
            break;
    }
    return step.key;
}

void HeadlessMachine::discardTypedKeys() {
    while (!steps_.empty() && steps_.front().kind == ScriptStep::Kind::Key) steps_.pop_front();
}

bool HeadlessMachine::printLine(std::string_view text) {
    // The line is captured even when the printer then fails. With no printer attached, printing
    // counts as successful.
    printed_.push_back(printableLine(text));
    return printer_ == nullptr || printer_->printLine(text);
}

void HeadlessMachine::endPrinting() {
    if (printer_ != nullptr) printer_->endRun();
}

std::string_view HeadlessMachine::printerProblem() const {
    return printer_ == nullptr ? std::string_view() : printer_->problem();
}

void HeadlessMachine::usePrinterFile(std::string command) {
    // A second call replaces the earlier Printer with a new one.
    printer_ = std::make_unique<Printer>(disks_.workingFolder(), std::move(command));
}

void HeadlessMachine::present() {
    presented_.push_back(screen_.toText());
}

bool HeadlessMachine::handOver(std::string_view programName) {
    // Recorded even when the hand-over is set to fail, so a test can still see which program was
    // asked for.
    handedOverTo_ = std::string(programName);
    return handOverWorks_;
}

}  // namespace quendal
