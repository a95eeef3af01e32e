// Any bytes as a screen image file: loading takes at most the 3840 bytes of
// the image and keeps them as they are; showing it writes only the grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/module.h"
#include "fuzz/common/fuzz_file_support.h"
#include "platform/headless_machine.h"
#include "tracks/tracks_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendal;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto& folder = fuzzing::scratch();
    const auto file = folder.put("S002.SCN", bytes);
    HeadlessMachine machine(folder.path());
    Module module(machine, kTracksProfile);
    module.loadScreenImage(file);
    const std::size_t kept = size < kImageBytes ? size : kImageBytes;
    for (std::size_t i = 0; i < kImageBytes; ++i) {
        const std::uint8_t expected = i < kept ? data[i] : 0;
        if (module.imageBuffer()[i] != expected) std::abort();
    }
    module.showScreenImage();
    module.showLowerScreenImage();
    module.showTitleScreen();
    return 0;
}
