// How a change to a data file (TRACK.REC, FACTOR.VAL) ended: the one
// outcome that the tracks and factors programs both report.
#pragma once

namespace quendal {

enum class ChangeOutcome {
    Done,
    InUse,        // another program kept the file locked: nothing was changed
    ReadFailed,   // the file could not be opened or read
    WriteFailed,  // the new file could not be written: the file is as it was
    Unsynced,     // the new file is in place, but the folder could not be synced:
                  // a power cut may still undo the change
    Gone,         // what the change was for is no longer there: nothing was changed
    NameTaken,    // the new name is on file already
    Full,         // the file holds as many as it can
};

}  // namespace quendal
