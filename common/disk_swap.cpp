// CONFIG.FIL, the program-disk/data-disk prompts and the return to MENU.
#include "common/data_files.h"
#include "common/module.h"
#include "common/seq_fields.h"

namespace quendal {
namespace {

constexpr std::string_view kConfigFile = "CONFIG.FIL";
constexpr std::string_view kMenuProbe = "MENU.EXE";
constexpr std::string_view kMenuProgram = "MENU";

constexpr std::string_view kRemoveProgramDisk = "Please remove the program disk,";
constexpr std::string_view kPutDataDisk = "and put the data disk in ";
constexpr std::string_view kRemoveDataDisk = "Please remove the data disk,";
constexpr std::string_view kPutProgramDisk = "and put the program disk in ";
constexpr std::string_view kPressSpace = "Press the spacebar to continue";
constexpr std::string_view kDefaultDriveName = "the Default Drive";

// Shown when MENU cannot be started: there is nowhere to go back to, so the
// program says so and ends once the user has read it.
constexpr std::string_view kMenuMissing = "MENU could not be started, so the program ends here.";
constexpr std::string_view kPressKeyToEnd = "Press any key to end.";

DrivePrefixes parseFrom(SequentialFieldReader& reader, bool readsThirdItem) {
    DrivePrefixes prefixes;
    prefixes.programDrive = drivePrefixOf(reader.next());
    prefixes.dataDrive = drivePrefixOf(reader.next());
    if (readsThirdItem) reader.next();  // read and not used
    return prefixes;
}

std::string driveName(const std::string& prefix) {
    return prefix.empty() ? std::string(kDefaultDriveName) : "Drive " + prefix;
}

}  // namespace

std::string drivePrefixOf(std::string_view item) {
    if (item.empty() || item[0] < 'A' || item[0] > 'F') return {};
    return std::string(1, item[0]) + ":";
}

DrivePrefixes parseConfiguration(std::string_view bytes, bool readsThirdItem) {
    SequentialFieldReader reader(bytes);
    return parseFrom(reader, readsThirdItem);
}

void Module::readConfiguration() {
    programDrive.clear();
    dataDrive.clear();
    const auto file = machine_.disks().resolve(kConfigFile);
    const auto length = fileLength(file);
    if (!length || *length == 0) return;
    SequentialFieldReader reader(file);
    const DrivePrefixes prefixes = parseFrom(reader, profile_.readsThirdConfigItem);
    programDrive = prefixes.programDrive;
    dataDrive = prefixes.dataDrive;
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
    centreLine(kPressSpace);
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
    diskPrompt(kRemoveProgramDisk, kPutDataDisk, driveName(dataDrive));
    waitForSpace();
    dataDiskIn = true;
}

void Module::askProgramDisk() {
    if (!swapNeeded() || !dataDiskIn) return;
    for (;;) {
        diskPrompt(kRemoveDataDisk, kPutProgramDisk, driveName(programDrive));
        waitForSpace();
        if (presentRemovingEmpty(machine_.disks().resolve(kMenuProbe))) break;
        machine_.bell();
    }
    dataDiskIn = false;
}

void Module::returnToMenu() {
    askProgramDisk();
    if (!machine_.handOver(programDrive + std::string(kMenuProgram))) {
        row = 20;
        centreLine(kMenuMissing);
        row = 22;
        centreLine(kPressKeyToEnd);
        machine_.discardTypedKeys();
        machine_.waitForKey();
    }
    throw ProgramEnded{};
}

}  // namespace quendal
