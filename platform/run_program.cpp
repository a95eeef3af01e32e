// Running a program's main function and turning how it ended into a status.
#include "platform/run_program.h"

namespace quendal {

int runProgram(Machine& machine, void (*program)(Machine&)) {
    try {
        program(machine);
    } catch (const ProgramEnded&) {
        return 0;
    } catch (const StopRequested& stop) {
        return 128 + stop.signal;
    } catch (const ScriptEnded&) {
        return 2;
    }
    return 0;
}

}  // namespace quendal
