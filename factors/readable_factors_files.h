// FACTOR.VAL to readable text and back, for backups, review and version
// control: the text is the one that make-factor-val reads (see
// readable_factors.h), in UTF-8. Export then import gives back every byte that
// the file's layout defines: the count record's last-record number, and each
// file record's name, race count, values and padding.
#pragma once

#include <filesystem>
#include <ostream>

#include "common/readable_import.h"

namespace quendal::factors {

// Writes FACTOR.VAL as the readable text that make-factor-val reads, in UTF-8.
// False after one line on err when the file cannot be read; whether `out` took the
// text is for the caller to check, after flushing it.
bool exportFactors(const std::filesystem::path& factorVal, std::ostream& out, std::ostream& err);

// Builds FACTOR.VAL from a readable text file: through LockedDataFile's replace, refusing to
// replace an existing file that holds a factor file (by its usable last-record number) unless force. False
// after one line on err naming file, line and field.
// The same steps as the command runs them.
ReadableImport readableFactorsImport();
bool importFactors(const std::filesystem::path& source, const std::filesystem::path& factorVal, bool force,
                   std::ostream& err);

}  // namespace quendal::factors
