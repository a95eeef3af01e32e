// The question before a removal and its answer (confirmation.h).
#include "cli/confirmation.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "cli/command_messages.h"
#include "platform/ascii.h"

namespace quendal::cli {

Confirmation confirm(const CommandContext& context, std::string_view question, bool yes) {
    if (yes) return Confirmation::Confirmed;
    if (isatty(STDIN_FILENO) != 1) return Confirmation::NoTerminal;
    context.err << messagePrefix(context.name) << question << " [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) {
        context.err << '\n';
        return Confirmation::Declined;
    }
    const std::string said = asciiLower(trimmed(answer));
    return said == "y" || said == "yes" ? Confirmation::Confirmed : Confirmation::Declined;
}

int notConfirmed(const CommandContext& context, Confirmation confirmation) {
    if (confirmation == Confirmation::NoTerminal)
        return context.refuse(Refusal{"", 0, "",
                                      "standard input is not a terminal to ask on; give --yes to go ahead "
                                      "(nothing was changed)"});
    context.tell("not confirmed; nothing was changed");
    return kFailureStatus;
}

}  // namespace quendal::cli
