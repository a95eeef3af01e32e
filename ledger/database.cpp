// Opening the ledger, its pragmas and journal mode, statements and the
// write transaction, over SQLite's C interface.
#include "ledger/database.h"

#include <sqlite3.h>
#include <sys/statfs.h>

#include <system_error>

#include "common/shown_text.h"
#include "ledger/schema.h"

namespace quendal::ledger {
namespace {

// f_type values of the network file systems statfs(2) reports.
constexpr std::int64_t kNfsMagic = 0x6969;
constexpr std::int64_t kSmbMagic = 0x517B;
constexpr std::int64_t kCifsMagic = 0xFF534D42;
constexpr std::int64_t kSmb2Magic = 0xFE534D42;

std::string shownPath(const std::filesystem::path& file) {
    return shownText(file.string(), kLongestShownPath);
}

bool isBusy(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

JournalMode journalModeForFileSystem(std::int64_t statfsType) {
    switch (statfsType) {
        case kNfsMagic:
        case kSmbMagic:
        case kCifsMagic:
        case kSmb2Magic:
            return JournalMode::Rollback;
        default:
            return JournalMode::Wal;
    }
}

void Database::Close::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

Database::~Database() = default;

std::variant<Database, LedgerFault> Database::open(const std::filesystem::path& file, bool create,
                                                   int busyTimeoutMs) {
    Database db;
    db.file_ = file;
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return LedgerFault{LedgerFault::Kind::Failed, shownPath(file) + ": is a folder, not a ledger"};
    if (!create && !std::filesystem::exists(file, ec))
        return LedgerFault{LedgerFault::Kind::Failed,
                           shownPath(file) + ": no such ledger (quendal record makes it)"};
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    db.db_.reset(handle);
    if (opened != SQLITE_OK) {
        return LedgerFault{LedgerFault::Kind::Failed,
                           shownPath(file) + ": could not be opened: " +
                               (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(opened))};
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, busyTimeoutMs);

    struct statfs where {};
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    db.journal_ = statfs(folder.c_str(), &where) == 0
                      ? journalModeForFileSystem(static_cast<std::int64_t>(where.f_type))
                      : JournalMode::Wal;
    // The journal mode first: it is what the other connections share.
    Statement journal = db.prepare(db.journal_ == JournalMode::Wal ? "PRAGMA journal_mode=WAL"
                                                                   : "PRAGMA journal_mode=DELETE");
    journal.run();
    if (journal.failed()) return statementFault(db, journal, "could not be opened");
    if (auto fault = db.execute("PRAGMA foreign_keys=ON; PRAGMA synchronous=FULL;")) return *fault;
    // Something that is not a database shows here, at the first read.
    if (auto fault = migrateSchema(db)) return *fault;
    return db;
}

Statement Database::prepare(std::string_view sql) {
    Statement statement;
    sqlite3_stmt* prepared = nullptr;
    statement.code_ =
        sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
    statement.statement_.reset(prepared);
    statement.failed_ = statement.code_ != SQLITE_OK;
    return statement;
}

std::optional<LedgerFault> Database::execute(std::string_view sql) {
    const std::string text(sql);
    const int code = sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return std::nullopt;
    return fault("could not be written");
}

LedgerFault Database::fault(std::string_view doing) const {
    const int code = sqlite3_extended_errcode(db_.get());
    if (isBusy(code))
        return LedgerFault{LedgerFault::Kind::Busy, "the ledger is in use by another program; try again"};
    const int primary = code & 0xFF;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return LedgerFault{LedgerFault::Kind::Failed,
                           shownPath(file_) + ": is not a ledger (" + sqlite3_errmsg(db_.get()) + ")"};
    return LedgerFault{LedgerFault::Kind::Failed,
                       shownPath(file_) + ": " + std::string(doing) + ": " + sqlite3_errmsg(db_.get())};
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_.get());
}

int Database::schemaVersion() {
    Statement version = prepare("PRAGMA user_version");
    return version.step() ? static_cast<int>(version.integer(0)) : -1;
}

void Statement::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Statement::~Statement() = default;

Statement& Statement::bind(int at, std::int64_t value) {
    if (!failed_) sqlite3_bind_int64(statement_.get(), at, value);
    return *this;
}

Statement& Statement::bind(int at, double value) {
    if (!failed_) sqlite3_bind_double(statement_.get(), at, value);
    return *this;
}

Statement& Statement::bind(int at, std::string_view text) {
    if (!failed_)
        sqlite3_bind_text(statement_.get(), at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int at, const std::optional<std::string>& text) {
    return text ? bind(at, std::string_view(*text)) : bindNull(at);
}

Statement& Statement::bindNull(int at) {
    if (!failed_) sqlite3_bind_null(statement_.get(), at);
    return *this;
}

bool Statement::step() {
    if (failed_) return false;
    code_ = sqlite3_step(statement_.get());
    if (code_ == SQLITE_ROW) return true;
    if (code_ != SQLITE_DONE) failed_ = true;
    return false;
}

bool Statement::run() {
    while (step()) {
    }
    return !failed_;
}

void Statement::reset() {
    if (!statement_) return;
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
    if (code_ == SQLITE_DONE || code_ == SQLITE_ROW) code_ = SQLITE_OK;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(statement_.get(), column);
    if (bytes == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)));
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

LedgerFault statementFault(const Database& db, const Statement& statement, std::string_view doing) {
    if (isBusy(statement.code()))
        return LedgerFault{LedgerFault::Kind::Busy, "the ledger is in use by another program; try again"};
    return db.fault(doing);
}

std::variant<WriteTransaction, LedgerFault> WriteTransaction::begin(Database& db) {
    if (auto fault = db.execute("BEGIN IMMEDIATE")) return *fault;
    return WriteTransaction(db);
}

WriteTransaction::~WriteTransaction() {
    if (db_ != nullptr) db_->execute("ROLLBACK");
}

std::optional<LedgerFault> WriteTransaction::commit() {
    Database* db = db_;
    if (auto fault = db->execute("COMMIT")) return fault;  // dropping rolls back
    db_ = nullptr;
    return std::nullopt;
}

}  // namespace quendal::ledger
