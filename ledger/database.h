// The ledger file: opening it (pragmas, journal mode for the file system it
// lies on, the schema brought forward), prepared statements with bound
// values, and one write transaction per command. Everything that speaks SQL
// to the ledger goes through this file's types; nothing else includes SQLite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace quendal::ledger {

// Why a ledger operation did not happen. Refused: the user's input is wrong
// (status 2 for a command); Busy: another program holds the ledger past the
// busy timeout; Failed: the file could not be read or written.
struct LedgerFault {
    enum class Kind { Refused, Busy, Failed };
    Kind kind = Kind::Failed;
    std::string message;
};

// How long a command waits for another program's transaction to end.
inline constexpr int kBusyTimeoutMs = 10000;

// The journal a ledger uses: WAL needs shared memory between the programs,
// which a network file system does not give, so there the rollback journal.
enum class JournalMode { Wal, Rollback };
JournalMode journalModeForFileSystem(std::int64_t statfsType);

class Statement;

class Database {
public:
    // Opens (creating it when `create`, else refusing a missing file) and
    // brings the schema forward. The folder of a new file must exist.
    static std::variant<Database, LedgerFault> open(const std::filesystem::path& file, bool create,
                                                    int busyTimeoutMs = kBusyTimeoutMs);

    Database(Database&&) noexcept = default;
    Database& operator=(Database&&) noexcept = default;
    ~Database();

    Statement prepare(std::string_view sql);
    // Runs statements without values (schema, pragmas); a fault on failure.
    std::optional<LedgerFault> execute(std::string_view sql);
    // A fault for the last error of the connection, with what was being done.
    LedgerFault fault(std::string_view doing) const;
    std::int64_t lastInsertId() const;
    int schemaVersion();
    JournalMode journalMode() const { return journal_; }
    const std::filesystem::path& file() const { return file_; }

private:
    Database() = default;
    struct Close {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Close> db_;
    std::filesystem::path file_;
    JournalMode journal_ = JournalMode::Wal;
};

// A prepared statement. Values are bound by position from 1; step() is true
// while rows come; a failed step records a fault that failed() reports.
class Statement {
public:
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;
    ~Statement();

    Statement& bind(int at, std::int64_t value);
    Statement& bind(int at, int value) { return bind(at, static_cast<std::int64_t>(value)); }
    Statement& bind(int at, double value);
    Statement& bind(int at, std::string_view text);
    Statement& bind(int at, const std::string& text) { return bind(at, std::string_view(text)); }
    Statement& bind(int at, const std::optional<std::string>& text);
    Statement& bindNull(int at);

    bool step();   // true: a row is ready
    bool run();    // steps to the end; false on a fault
    void reset();  // for the next values, bindings cleared
    bool failed() const { return failed_; }
    int code() const { return code_; }

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    friend class Database;
    Statement() = default;
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
    bool failed_ = false;
    int code_ = 0;
};

// One write transaction: BEGIN IMMEDIATE at once (so a second program
// waits for the lock before it reads what it will change), COMMIT by
// commit(), ROLLBACK when dropped without one.
class WriteTransaction {
public:
    static std::variant<WriteTransaction, LedgerFault> begin(Database& db);
    WriteTransaction(WriteTransaction&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    WriteTransaction& operator=(WriteTransaction&&) = delete;
    ~WriteTransaction();
    std::optional<LedgerFault> commit();

private:
    explicit WriteTransaction(Database& db) : db_(&db) {}
    Database* db_;
};

// The fault of a statement that failed (busy or otherwise).
LedgerFault statementFault(const Database& db, const Statement& statement, std::string_view doing);

}  // namespace quendal::ledger
