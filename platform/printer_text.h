// What a printed line may hold. Names in race files are outside input: a
// byte below 32 (ESC, BEL, form feed ...) or DEL sent to a printer, or shown
// by `cat PRINTER.TXT` on a terminal, would act as a control code. Every
// printed line passes through printableLine, which puts a '?' in place of
// each such byte (the screen shows the same bytes as code page 437 glyphs).
#pragma once

#include <string>
#include <string_view>

#include "platform/ascii.h"

namespace quendal {

inline constexpr char kPrinterStandIn = '?';

inline std::string printableLine(std::string_view line) {
    std::string out(line);
    for (char& c : out)
        if (isControlByte(c)) c = kPrinterStandIn;
    return out;
}

}  // namespace quendal
