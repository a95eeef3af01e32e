// convert form-guides: the guides found and read (with a progress line on a
// terminal), the season made and written, the summary printed.
#include "cli/convert_form_guides_command.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/season_loading.h"
#include "common/counted.h"
#include "common/progress.h"
#include "common/shown_text.h"
#include "formats/guide_files.h"
#include "formats/guide_season.h"
#include "formats/season_writing.h"

namespace quendal::cli {

namespace fs = std::filesystem;

SubcommandLine ConvertFormGuidesCommand::line() const {
    return {.name = "form-guides",
            .help =
                "Make a season folder of form guides (Race N - TRACK - DD Month YYYY.csv), the results "
                "recovered from later form lines"};
}

void ConvertFormGuidesCommand::addOptions(CLI::App& command) {
    command.add_option("GUIDES", guides_, "The form guides' files, or a folder of them")->required();
    command.add_option("--into", into_, "The season's folder to write")->type_name("SEASON")->required();
    command.add_flag("--force", force_,
                     "Write over files the conversion did not make, or that were changed since");
    command.add_flag("--quiet", quiet_, "No progress line");
}

int ConvertFormGuidesCommand::run(const CommandContext& context) const {
    std::vector<fs::path> paths;
    std::size_t leftAside = 0;
    for (const std::string& given : guides_) {
        std::error_code error;
        if (!fs::is_directory(given, error)) {
            paths.emplace_back(given);
            continue;
        }
        auto found = formats::formGuidesIn(given);
        if (auto* refusal = std::get_if<Refusal>(&found)) return context.refuse(*refusal);
        auto& folder = std::get<formats::GuideFolder>(found);
        if (folder.guides.empty())
            return context.refuse(Refusal{
                given, 0, "", "holds no form guide (files named Race N - TRACK - DD Month YYYY.csv)"});
        leftAside += folder.leftAside.size();
        paths.insert(paths.end(), folder.guides.begin(), folder.guides.end());
    }

    Progress progress(context.err, progressShown(context, quiet_), "reading form guides", paths.size());
    auto read = formats::readFormGuideFiles(paths, [&] { progress.advance(); });
    progress.finish();
    if (auto* refusal = std::get_if<Refusal>(&read)) return context.refuse(*refusal);
    const formats::GuideFiles& files = std::get<formats::GuideFiles>(read);
    auto converted = formats::convertFormGuides(files.guides);
    if (auto* refusal = std::get_if<Refusal>(&converted)) return context.refuse(*refusal);
    const formats::SeasonConversion& season = std::get<formats::SeasonConversion>(converted);
    auto written = formats::writeSeasonFiles(
        into_, season.files, force_ ? formats::Overwrite::Any : formats::Overwrite::MadeHereOnly);
    if (auto* fault = std::get_if<Fault>(&written)) return context.stop(*fault);

    if (leftAside > 0)
        context.out << counted(leftAside, "file", "files")
                    << " beside the guides left aside (not named as a form guide)\n";
    if (files.copies > 0)
        context.out << counted(files.copies, "copy", "copies") << " of a guide read left out\n";
    for (const std::string& line : season.summary) context.out << line << '\n';
    const int changed = std::get<int>(written);
    context.out << "wrote " << counted(changed, "file", "files") << " into "
                << shownText(into_, kLongestShownPath) << " (" << formats::kConvertLogName
                << " has the details)\n";
    return context.endOutput();
}

}  // namespace quendal::cli
