// The module object: file paths on the two drives.
#include "common/module.h"

namespace quendal {

Module::Module(Machine& machine, const Profile& profile) : machine_(machine), profile_(profile) {}

std::filesystem::path Module::dataFile(std::string_view name) const {
    return machine_.disks().resolve(dataDrive + std::string(name));
}

std::filesystem::path Module::programFile(std::string_view name) const {
    return machine_.disks().resolve(programDrive + std::string(name));
}

}  // namespace quendal
