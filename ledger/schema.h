// The ledger's tables and their versions: PRAGMA user_version says which
// migrations a file has had; opening runs the missing ones forward, each in
// its own transaction. docs/ledger.md describes the tables for users.
#pragma once

#include <optional>

#include "ledger/database.h"

namespace quendal::ledger {

// The version this build writes.
inline constexpr int kSchemaVersion = 1;

// Brings the file to kSchemaVersion; refuses a file of a newer version.
std::optional<LedgerFault> migrateSchema(Database& db);

}  // namespace quendal::ledger
