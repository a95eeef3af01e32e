// CONFIG.FIL, the program-disk/data-disk prompts and the return to MENU.
#include "common/data_files.h"
#include "common/module.h"
#include "common/seq_fields.h"
#include "common/shown_text.h"
#include "common/whole_file.h"

namespace quendal {
namespace {

constexpr std::string_view kConfigFile = "CONFIG.FIL";
constexpr std::string_view kMenuProbe = "MENU.EXE";
constexpr std::string_view kMenuProgram = "MENU";

// The items of CONFIG.FIL's bytes; the first item that names no drive is
// refused (as of `file`), and its drive is the default one.
Configuration parseFrom(std::string_view bytes, bool readsThirdItem, const std::filesystem::path& file) {
    SequentialFieldReader reader(bytes);
    Configuration read;
    auto drive = [&](std::string_view field) {
        const std::string item = reader.next();
        std::string prefix = drivePrefixOf(item);
        if (prefix.empty() && !item.empty() && !read.refusal) {
            read.refusal =
                Refusal{file.string(), reader.fieldLine(), std::string(field),
                        quotedText(item) + " names no drive from A to F; the default drive is used"};
        }
        return prefix;
    };
    read.prefixes.programDrive = drive("program drive");
    read.prefixes.dataDrive = drive("data drive");
    if (readsThirdItem) reader.next();  // read and not used
    return read;
}

std::string driveName(const std::string& prefix) {
    return prefix.empty() ? std::string("the Default Drive") : "Drive " + prefix;
}

}  // namespace

std::string drivePrefixOf(std::string_view item) {
    if (item.empty() || item[0] < 'A' || item[0] > 'F') return {};
    return std::string(1, item[0]) + ":";
}

DrivePrefixes parseConfiguration(std::string_view bytes, bool readsThirdItem) {
    return parseFrom(bytes, readsThirdItem, kConfigFile).prefixes;
}

Configuration readConfigurationFile(const std::filesystem::path& file, bool readsThirdItem) {
    const WholeFile whole = readWholeFile(file, kLargestSequentialFile);
    if (whole.bytes) return parseFrom(*whole.bytes, readsThirdItem, file);
    Configuration read;
    if (whole.fault != WholeFileFault::Missing) read.refusal = Refusal{file.string(), 0, "", whole.problem};
    return read;
}

void Module::readConfiguration() {
    // The programs take what CONFIG.FIL cannot give as the default drive, and say nothing.
    const Configuration read =
        readConfigurationFile(machine_.disks().resolve(kConfigFile), profile_.readsThirdConfigItem);
    programDrive = read.prefixes.programDrive;
    dataDrive = read.prefixes.dataDrive;
}

bool Module::swapNeeded() const {
    return programDrive == dataDrive && (programDrive.empty() || programDrive[0] <= 'B');
}

void Module::diskPrompt(std::string_view first, std::string_view second, std::string_view drive) {
    if (profile_.diskPromptOnLowerImage) {
        showLowerScreenImage();
    } else {
        showTitleScreen();
    }
    row = profile_.diskPromptFirstRow;
    centreLine(first);
    row += 2;
    centreLine(std::string(second) + std::string(drive));
    row += 2;
    centreLine("Press the spacebar to continue");
}

void Module::waitForSpace() {
    machine_.discardTypedKeys();
    for (;;) {
        const Key key = machine_.waitForKey();
        if (key.kind == Key::Kind::Char && key.code == ' ') return;
    }
}

void Module::askDataDisk() {
    if (!swapNeeded() || dataDiskIn) return;
    diskPrompt("Please remove the program disk,", "and put the data disk in ", driveName(dataDrive));
    waitForSpace();
    dataDiskIn = true;
}

void Module::askProgramDisk() {
    if (!swapNeeded() || !dataDiskIn) return;
    for (;;) {
        diskPrompt("Please remove the data disk,", "and put the program disk in ", driveName(programDrive));
        waitForSpace();
        if (presentRemovingEmpty(machine_.disks().resolve(kMenuProbe))) break;
        machine_.bell();
    }
    dataDiskIn = false;
}

void Module::returnToMenu() {
    askProgramDisk();
    if (!machine_.handOver(programDrive + std::string(kMenuProgram))) {
        // There is nowhere to go back to: the program says so and ends once
        // the user has read it.
        row = 20;
        centreLine("MENU could not be started, so the program ends here.");
        row = 22;
        centreLine("Press any key to end.");
        machine_.discardTypedKeys();
        machine_.waitForKey();
    }
    throw ProgramEnded{};
}

}  // namespace quendal
