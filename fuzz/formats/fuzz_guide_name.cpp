// Any bytes as a form guide's file name (a folder's entry, or a path the
// user gives): the reader either refuses it with one line or gives a race
// of 1 to 99, a track code in upper case and a day of the calendar.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/form_guide.h"
#include "platform/ascii.h"

using namespace quendal;
using namespace quendal::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    auto read = readGuideName(file);
    if (const auto* refusal = std::get_if<Refusal>(&read)) {
        const std::string shown = describe(*refusal);
        if (shown.empty() || shown.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const GuideName& name = std::get<GuideName>(read);
    if (name.race < 1 || name.race > 99 || name.track.empty() || asciiUpper(name.track) != name.track)
        std::abort();
    const auto day = calendarDay(name.day.year, name.day.month, name.day.day);
    if (!day || !(*day == name.day)) std::abort();
    return 0;
}
