// The import steps shared by TRACK.REC and FACTOR.VAL.
#include "common/readable_import.h"

#include <optional>

#include "common/locked_data_file.h"
#include "common/shown_text.h"
#include "common/whole_file.h"

namespace quendal {

ImportResult importReadable(const std::filesystem::path& source, const std::filesystem::path& target,
                            bool force, const ReadableImport& how, std::ostream& err) {
    const std::string shownTarget = shownText(target.string(), kLongestShownPath);
    const WholeFile text = readWholeFile(source, how.largestText);
    if (!text.bytes) {
        err << describe(Refusal{source.string(), 0, "", text.problem}) << "\n";
        return ImportResult::Refused;
    }
    auto built = how.build(*text.bytes);
    if (auto* refusal = std::get_if<Refusal>(&built)) {
        refusal->file = source.string();
        err << describe(*refusal) << "\n";
        return ImportResult::Refused;
    }
    DataFileFault fault = DataFileFault::None;
    std::optional<LockedDataFile> file = LockedDataFile::open(target, fault);
    if (!file) {
        err << shownTarget
            << (fault == DataFileFault::InUse ? ": in use by another program; try again"
                                              : ": cannot be written")
            << "\n";
        return ImportResult::Failed;
    }
    // The new file is built whole from the text: nothing of the old one is kept.
    std::optional<std::string> existing = file->read(how.largestFile);
    file->dropUnreadBytes();
    if (!existing) {
        err << shownTarget << ": cannot be read\n";
        return ImportResult::Failed;
    }
    if (!force && how.holdsSomething(std::move(*existing))) {
        err << shownTarget << ": " << how.keptWithoutForce << "\n";
        return ImportResult::Refused;
    }
    if (file->replace(std::get<std::string>(built))) return ImportResult::Done;
    if (file->replacedUnsynced()) {
        err << shownTarget
            << ": written, but the folder could not be synced, so it may not survive a power cut\n";
        return ImportResult::Failed;
    }
    err << shownTarget << ": could not be written; it is as it was\n";
    return ImportResult::Failed;
}

}  // namespace quendal
