// The module services shared by betting, tracks and factors: the screen
// image and text placement on screen and printer, field input, the
// configuration file and the program-disk/data-disk protocol with the return
// to MENU. One object per program run, parameterised by the program's Profile.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/profile.h"
#include "common/refusal.h"
#include "platform/machine.h"
#include "platform/run_program.h"  // runProgram, for the programs' main functions

namespace quendal {

inline constexpr std::size_t kImageBytes = 3840;

struct FieldResult {
    std::string fieldText;  // typed characters, letters upper-cased
    int extendedKey = 0;    // scan code of the cursor/function key that ended input, or 0
};

class Module {
public:
    Module(Machine& machine, const Profile& profile);

    Machine& machine() { return machine_; }
    const Profile& profile() const { return profile_; }
    CellScreen& screen() { return machine_.screen(); }

    // Console position shared by the text operations and readField.
    int row = 1;
    int column = 1;

    // ---- screen image and text placement
    // Reads the first 3840 bytes of the file into the image buffer; silent
    // when it is missing, not a regular file, or larger than 1 MB (the
    // buffer then keeps what it held: the default, blank, image).
    void loadScreenImage(const std::filesystem::path& file);
    void showScreenImage();       // buffer bytes 0..3678 onto the screen
    void showLowerScreenImage();  // buffer bytes 2080..3678
    void centreLine(std::string_view text);
    void printAtColumn(std::string_view text);
    void printCentred(std::string_view text);
    void showWrapped(std::string_view text);
    void printWrapped(std::string_view text);
    void showTitleScreen();
    void showMessage(std::string_view text);
    void pressAnyKey();
    const std::array<std::uint8_t, kImageBytes>& imageBuffer() const { return image_; }

    // Column where centreLine/printCentred start a text of this length.
    static int centredColumn(std::size_t length);

    // ---- field input
    FieldResult readField(int fieldRow, int promptColumn, int fieldOffset, int fieldLength,
                          InputClass inputClass, std::string_view defaultText);
    // Field over the last fieldLength characters of the text last written by
    // centreLine or printAtColumn, at the console position.
    FieldResult readFieldAfterPrompt(int fieldLength, InputClass inputClass,
                                     std::string_view defaultText = {});
    // The usual prompt: row := promptRow, centreLine(prompt), then a field over
    // its last fieldLength characters.
    FieldResult ask(int promptRow, std::string_view prompt, int fieldLength,
                    InputClass inputClass = InputClass::Any, std::string_view defaultText = {});

    // ---- configuration and disks
    std::string programDrive;  // "" or "A:".."F:"
    std::string dataDrive;
    bool dataDiskIn = false;

    void readConfiguration();
    bool swapNeeded() const;
    void askDataDisk();
    void askProgramDisk();
    // Asks for the program disk back when needed, then hands over to MENU on
    // the program drive. Never returns: throws ProgramEnded once done (also
    // when MENU could not be started, after telling the user so).
    [[noreturn]] void returnToMenu();

    // Paths of files on the data and program drives.
    std::filesystem::path dataFile(std::string_view name) const;
    std::filesystem::path programFile(std::string_view name) const;

private:
    void diskPrompt(std::string_view first, std::string_view second, std::string_view drive);
    void waitForSpace();

    Machine& machine_;
    const Profile& profile_;
    std::array<std::uint8_t, kImageBytes> image_{};
    std::size_t lastTextLength_ = 0;
};

// The drive prefixes that CONFIG.FIL names: "A:" to "F:", or empty for the
// default drive.
struct DrivePrefixes {
    std::string programDrive;
    std::string dataDrive;
};
// The prefixes from CONFIG.FIL's bytes (exposed for tests and fuzzing).
DrivePrefixes parseConfiguration(std::string_view bytes, bool readsThirdItem);

// CONFIG.FIL read whole: its prefixes, and the refusal of what in it could
// not be taken (the file itself when it is there but cannot be read, or the
// first item that names no drive), whose drive is then the default one. A
// missing or empty file gives the default drives and no refusal.
struct Configuration {
    DrivePrefixes prefixes;
    std::optional<Refusal> refusal;
};
Configuration readConfigurationFile(const std::filesystem::path& file, bool readsThirdItem);
// "A".."F" then ":" from an item's first character, else empty.
std::string drivePrefixOf(std::string_view item);

}  // namespace quendal
