// Form guides on disk: the guides of a folder, and a set of files read with
// a copy of one race read once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "formats/guide_files.h"
#include "tests/formats/guide_fixture.h"
#include "tests/support/test_support.h"

namespace quendal::formats {
namespace {

using test::firstStarterRow;
using test::guideCsv;
using test_support::TempFolder;
using test_support::writeFile;

TEST(GuideFiles, ListsAFoldersGuidesAndLeavesTheRestAside) {
    TempFolder temp;
    const std::string guide = guideCsv({firstStarterRow("1. Alpha")});
    writeFile(temp / "Race 2 - BAL - 01 July 2025.csv", guide);
    writeFile(temp / "Race 1 - BAL - 01 July 2025.csv", guide);
    writeFile(temp / "notes.txt", "");
    writeFile(temp / ".Race 3 - BAL - 01 July 2025.csv", guide);
    std::filesystem::create_directory(temp / "older");
    auto listed = formGuidesIn(temp.path());
    ASSERT_TRUE(std::holds_alternative<GuideFolder>(listed));
    const GuideFolder& folder = std::get<GuideFolder>(listed);
    EXPECT_EQ(folder.guides, (std::vector<std::filesystem::path>{temp / "Race 1 - BAL - 01 July 2025.csv",
                                                                 temp / "Race 2 - BAL - 01 July 2025.csv"}));
    EXPECT_EQ(folder.leftAside, (std::vector<std::filesystem::path>{temp / "notes.txt", temp / "older"}));
}

TEST(GuideFiles, ReadsACopyOfARaceOnceAndRefusesAFileItCannotRead) {
    TempFolder temp;
    const std::string guide = guideCsv({firstStarterRow("1. Alpha")});
    std::filesystem::create_directory(temp / "again");
    writeFile(temp / "Race 1 - BAL - 01 July 2025.csv", guide);
    writeFile(temp / "again/Race 1 - BAL - 01 July 2025.csv", guide);
    writeFile(temp / "Race 1 - BAL - 2025-07-01.csv", guideCsv({firstStarterRow("1. Bravo")}));
    const std::vector<std::filesystem::path> files{temp / "Race 1 - BAL - 01 July 2025.csv",
                                                   temp / "again/Race 1 - BAL - 01 July 2025.csv",
                                                   temp / "Race 1 - BAL - 2025-07-01.csv"};
    auto read = readFormGuideFiles(files);
    ASSERT_TRUE(std::holds_alternative<GuideFiles>(read)) << describe(std::get<Refusal>(read));
    EXPECT_EQ(std::get<GuideFiles>(read).copies, 1);
    EXPECT_EQ(std::get<GuideFiles>(read).guides.size(), 2u)
        << "a race given differently is the conversion's to refuse";

    ASSERT_EQ(::mkfifo((temp / "Race 2 - BAL - 01 July 2025.csv").c_str(), 0600), 0);
    for (const std::string_view name :
         {"Race 2 - BAL - 01 July 2025.csv", "Race 3 - BAL - 01 July 2025.csv"}) {
        const std::vector<std::filesystem::path> one{temp / name};
        auto refused = readFormGuideFiles(one);
        ASSERT_TRUE(std::holds_alternative<Refusal>(refused)) << name;
        EXPECT_EQ(std::get<Refusal>(refused).file, (temp / name).string());
    }
    const std::filesystem::path large = temp / "Race 4 - BAL - 01 July 2025.csv";
    writeFile(large, guide + std::string(kLargestFormGuide + 1 - guide.size(), ' '));
    auto tooLarge = readFormGuideFiles(std::vector{large});
    ASSERT_TRUE(std::holds_alternative<Refusal>(tooLarge));
    EXPECT_EQ(describe(std::get<Refusal>(tooLarge)),
              large.string() + ": is larger than 1 MB, the most this file can hold");
}

}  // namespace
}  // namespace quendal::formats
