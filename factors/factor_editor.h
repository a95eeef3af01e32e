// The factor value editor: the two-column table of the nine factors, moving
// through it with the cursor keys, the entry rule and F1 to finish; and the
// read-only display of an Ultra file. Also the key pause used by the menu.
#pragma once

#include "common/module.h"
#include "factors/factor_record.h"

namespace quendal::factors {

// "Press any key to continue... " on row 22, then one key.
void keyPause(Module& module);

// Edits the nine values in memory; returns when the user presses F1.
void editFactorValues(Module& module, FactorFile& file);

// Shows an Ultra file's values, its race count, then the key pause.
void showFactorValues(Module& module, const FactorFile& file);

}  // namespace quendal::factors
