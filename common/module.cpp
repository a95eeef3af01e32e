// The module object: file paths on the two drives, and running a program.
#include "common/module.h"

namespace quendal {

Module::Module(Machine& machine, const Profile& profile) : machine_(machine), profile_(profile) {}

std::filesystem::path Module::dataFile(std::string_view name) const {
    return machine_.disks().resolve(dataDrive + std::string(name));
}

std::filesystem::path Module::programFile(std::string_view name) const {
    return machine_.disks().resolve(programDrive + std::string(name));
}

int runProgram(Machine& machine, void (*program)(Machine&)) {
    try {
        program(machine);
    } catch (const ProgramEnded&) {
        return 0;
    } catch (const StopRequested& stop) {
        return 128 + stop.signal;
    } catch (const ScriptEnded&) {
        return 2;
    }
    return 0;
}

}  // namespace quendal
