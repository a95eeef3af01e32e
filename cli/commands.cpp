// The options and subcommands of quendal, and what each one runs.
#include "cli/commands.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <system_error>

#include "betting/race_files.h"
#include "cli/file_writing.h"
#include "cli/launcher.h"
#include "cli/race_card.h"
#include "common/data_files.h"
#include "options/program_options.h"
#include "platform/disks.h"

namespace quendal::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kFailureStatus = 1;
constexpr std::uintmax_t kLargestCard = 1 << 20;

constexpr std::string_view kDescription =
    "Quendal: betting advice for greyhound races, a track database and factor files.\n"
    "Without a subcommand, starts the suite (the banner, then MENU) in your data folder:\n"
    "--data DIR, else $QUENDAL_DATA, else $XDG_DATA_HOME/quendal (~/.local/share/quendal).\n"
    "See quendal(1).";
constexpr std::string_view kDataHelp =
    "The data folder (default: $QUENDAL_DATA, else $XDG_DATA_HOME/quendal)";
constexpr std::string_view kDemoHelp =
    "Start the suite on a fresh copy of the demo disk, in a new temporary folder";
constexpr std::string_view kImportHelp =
    "Turn a race card in CSV (race, post, dog or name, score, scratched) into the race files";
constexpr std::string_view kRacesHelp = "Print the card now on file as CSV: race,post,dog,score,scratched";
constexpr std::string_view kDemoAlone = "--demo takes no subcommand";
constexpr std::string_view kSeeHelp = " (see quendal --help)";
constexpr std::string_view kDemoFolderIs = "The demo folder was ";
constexpr std::string_view kNoIndex =
    ": note: there is no race index BET000.DAT here, so betting shows no races";
constexpr std::string_view kNoFolder = ": no such folder";

constexpr std::string_view kCommandName = "quendal";
constexpr std::string_view kVersionHelp = "Print the version and exit";
constexpr std::string_view kCardHelp = "The card, as a spreadsheet saves it in CSV";
constexpr std::string_view kMeetingHelp = "The race index's text (default: the CSV file's name)";
constexpr std::string_view kIntoHelp = "Write the race files here (default: the data drive)";
constexpr std::string_view kScaleHelp = "Multiply every score by N before rounding";
constexpr std::string_view kFromHelp = "Read the race files here (default: the data drive)";
constexpr std::string_view kUnreadableCard = ": cannot be read (or larger than 1 MB)";
constexpr std::string_view kWarning = "warning: ";
constexpr std::string_view kOneRaceWritten = " race written to ";
constexpr std::string_view kRacesWritten = " races written to ";

struct Options {
    std::string data;
    bool demo = false;
    std::string card;
    std::optional<std::string> meeting;
    std::string into;
    double scale = 1;
    std::string from;
};

CLI::Option* addDataOption(CLI::App& app, Options& options) {
    return app.add_option("--data", options.data, std::string(kDataHelp))->type_name("DIR");
}

// The folder a subcommand works on: its own option's folder when given,
// else the data drive of the data folder.
std::optional<fs::path> workFolder(const std::string& own, const Options& options,
                                   const EnvironmentLookup& environment, std::string& problem) {
    if (!own.empty()) {
        std::error_code ec;
        return fs::absolute(own, ec).lexically_normal();
    }
    const auto data = chooseDataFolder(options.data.empty() ? std::nullopt : std::optional(options.data),
                                       environment, problem);
    if (!data) return std::nullopt;
    return dataDriveFolder(*data);
}

int importRaces(const Options& options, const EnvironmentLookup& environment, std::ostream& out,
                std::ostream& err) {
    constexpr std::string_view kName = "quendal import-races: ";
    std::error_code ec;
    if (!fs::is_regular_file(options.card, ec) || fs::file_size(options.card, ec) > kLargestCard || ec) {
        err << kName << options.card << kUnreadableCard << '\n';
        return kUsageStatus;
    }
    std::string problem;
    const auto folder = workFolder(options.into, options, environment, problem);
    if (!folder) {
        err << kName << problem << '\n';
        return kUsageStatus;
    }
    const std::string bytes = readSmallFile(options.card, kLargestCard);
    const CardReading reading = readRaceCard(bytes, options.card, options.scale, options.meeting);
    if (!reading.card) {
        err << kName << reading.error << '\n';
        return kUsageStatus;
    }
    for (const std::string& warning : reading.warnings) err << kName << kWarning << warning << '\n';
    if (!writeRaceCard(*reading.card, *folder, problem)) {
        err << kName << problem << '\n';
        return kFailureStatus;
    }
    int races = 0;
    for (const auto& race : reading.card->races) races += race.empty() ? 0 : 1;
    out << races << (races == 1 ? kOneRaceWritten : kRacesWritten) << folder->string() << '\n';
    return 0;
}

int listRaces(const Options& options, const EnvironmentLookup& environment, std::ostream& out,
              std::ostream& err) {
    constexpr std::string_view kName = "quendal races: ";
    std::string problem;
    const auto folder = workFolder(options.from, options, environment, problem);
    if (!folder) {
        err << kName << problem << '\n';
        return kUsageStatus;
    }
    std::error_code ec;
    if (!fs::is_directory(*folder, ec)) {
        err << kName << folder->string() << kNoFolder << '\n';
        return kUsageStatus;
    }
    out << listRaceCard(*folder);
    const auto index = fileLength(Disks(*folder).resolve(betting::kRaceIndexName));
    if (!index || *index == 0) err << kName << folder->string() << kNoIndex << '\n';
    return 0;
}

int launch(const Options& options, const EnvironmentLookup& environment, std::ostream& out,
           std::ostream& err) {
    constexpr std::string_view kName = "quendal: ";
    std::string problem;
    const auto layout = layoutBeside(ownExecutable(), problem);
    if (!layout) {
        err << kName << problem << '\n';
        return kFailureStatus;
    }
    if (options.demo) {
        const auto folder = makeDemoFolder(err);
        if (!folder) return kFailureStatus;
        if (!copyDemoDisk(*layout, *folder, problem) || !prepareDataFolder(*folder, *layout, problem)) {
            err << kName << problem << '\n';
            return kFailureStatus;
        }
        const int status = runSuiteAndWait(*folder, *layout, err);
        out << kDemoFolderIs << folder->string() << '\n';
        return status;
    }
    const auto folder = chooseDataFolder(options.data.empty() ? std::nullopt : std::optional(options.data),
                                         environment, problem);
    if (!folder || !prepareDataFolder(*folder, *layout, problem)) {
        err << kName << problem << '\n';
        return kFailureStatus;
    }
    out.flush();
    return startSuite(*folder, *layout, err);
}

}  // namespace

int runQuendal(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
               const EnvironmentLookup& environment) {
    Options options;
    CLI::App app{std::string(kDescription), std::string(kCommandName)};
    app.set_version_flag("--version", versionLine(kCommandName), std::string(kVersionHelp));
    CLI::Option* data = addDataOption(app, options);
    app.add_flag("--demo", options.demo, std::string(kDemoHelp))->excludes(data);
    app.require_subcommand(0, 1);

    CLI::App* import = app.add_subcommand("import-races", std::string(kImportHelp));
    import->add_option("CARD.CSV", options.card, std::string(kCardHelp))->required();
    import->add_option("--meeting", options.meeting, std::string(kMeetingHelp))->type_name("TEXT");
    import->add_option("--into", options.into, std::string(kIntoHelp))->type_name("DIR");
    import->add_option("--scale", options.scale, std::string(kScaleHelp))
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    addDataOption(*import, options);

    CLI::App* races = app.add_subcommand("races", std::string(kRacesHelp));
    races->add_option("--from", options.from, std::string(kFromHelp))->type_name("DIR");
    addDataOption(*races, options);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << versionLine(kCommandName) << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        err << kCommandName << ": " << e.what() << kSeeHelp << '\n';
        return kUsageStatus;
    }
    if (options.demo && !app.get_subcommands().empty()) {
        err << kCommandName << ": " << kDemoAlone << kSeeHelp << '\n';
        return kUsageStatus;
    }
    if (import->parsed()) return importRaces(options, environment, out, err);
    if (races->parsed()) return listRaces(options, environment, out, err);
    return launch(options, environment, out, err);
}

}  // namespace quendal::cli
