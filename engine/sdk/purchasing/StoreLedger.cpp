/*
 * Keeps purchase transactions as rows of one SQLite table and answers which are still unconfirmed
 * and which count as owned. The constructor settles which database is used, and the handle it
 * leaves is shared by the other methods; without a handle they return false or nothing. A row
 * enters through Add, is flipped once by Confirm and is read back through Find or Select. The
 * queries list the same six columns in the same order, since the readers take them by position.
 */
#include "engine/sdk/purchasing/StoreLedger.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine::sdk {
namespace {

// Rows on disk hold the enum's number, so the numbering has to stay the same from one run to the
// next as well as match the SQL.
static_assert(static_cast<int>(ProductType::Consumable) == 0, "Owned() selects product_type != 0");

// Run at each open: CREATE TABLE is skipped when the table exists, but the synchronous level
// belongs to the connection and has to be set anew.
constexpr const char* Schema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS transactions ("
    " transaction_id TEXT PRIMARY KEY,"
    " product_id TEXT NOT NULL,"
    " product_type INTEGER NOT NULL,"
    " receipt TEXT NOT NULL,"
    " confirmed INTEGER NOT NULL DEFAULT 0,"
    " created_ms INTEGER NOT NULL,"
    " seq INTEGER NOT NULL);";

// Finalises on every path.
struct Statement {
    // If preparing fails, stmt stays null; stepping a null statement returns an error code, so
    // callers land in their ordinary failure branch, and finalising null does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void Bind(int at, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the
        // call.
        sqlite3_bind_text(stmt, at, text.c_str(), -1, SQLITE_TRANSIENT);
    }
    void Bind(int at, std::int64_t value) { sqlite3_bind_int64(stmt, at, value); }
    sqlite3_stmt* stmt = nullptr;
};

std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    // SQLite returns a null pointer for a NULL value, and a std::string must not be built from
    // one.
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

StoreLedger::StoreLedger(const std::filesystem::path& file) {
    if (file.empty()) {
        _inMemory = Open(":memory:");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (Open(file.string())) return;
    Log::Error("store ledger cannot be opened; moving it aside and starting a new one");
    std::filesystem::rename(file, file.string() + ".broken", error);
    // A write-ahead log belongs to the database it was written for, so the old one must not lie
    // beside the new file.
    std::filesystem::remove(file.string() + "-wal", error);
    std::filesystem::remove(file.string() + "-shm", error);
    if (Open(file.string())) return;
    Log::Error("store ledger cannot be created; purchases are kept in memory for this run");
    _inMemory = Open(":memory:");
}

StoreLedger::~StoreLedger() {
    sqlite3_close(_db);
}

bool StoreLedger::Open(const std::string& name) {
    // Open may run up to three times in the constructor, so it starts by dropping any earlier
    // handle; closing null does nothing.
    sqlite3_close(_db);
    _db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and that handle still has to be
        // closed.
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    // With no busy timeout, a lock held by another connection makes a call fail at once instead of
    // stalling the caller.
    sqlite3_busy_timeout(_db, 0);
    // SQLite reads the file lazily, so a file that is no database can pass the open above and fail
    // first here.
    if (sqlite3_exec(_db, Schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    return true;
}

bool StoreLedger::Add(const Entry& entry) {
    if (!_db) return false;
    // The subquery numbers rows by insertion: the first gets 0 + 1 = 1, and after a highest seq of
    // 7 the next gets 8. Sorting by it does not depend on the clock behind created_ms.
    Statement s(_db,
                "INSERT INTO transactions (transaction_id, product_id, product_type, receipt, confirmed, "
                "created_ms, seq)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, (SELECT COALESCE(MAX(seq), 0) + 1 FROM transactions))");
    s.Bind(1, entry.transactionId);
    s.Bind(2, entry.productId);
    s.Bind(3, static_cast<std::int64_t>(entry.type));
    s.Bind(4, entry.receipt);
    s.Bind(5, static_cast<std::int64_t>(entry.confirmed ? 1 : 0));
    s.Bind(6, entry.createdMs);
    // A repeated transaction_id breaks the primary key and ends here, leaving the first row as it
    // was.
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
        Log::Error(std::string("store ledger: a transaction could not be written: ") + sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

bool StoreLedger::Confirm(const std::string& transactionId) {
    if (!_db) return false;
    Statement s(_db, "UPDATE transactions SET confirmed = 1 WHERE transaction_id = ?1 AND confirmed = 0");
    s.Bind(1, transactionId);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
        Log::Error(std::string("store ledger: a confirmation could not be written: ") + sqlite3_errmsg(_db));
        return false;
    }
    // The WHERE clause matches unconfirmed rows only, so a first confirmation changes 1 row and a
    // repeated one changes 0, which gives false.
    return sqlite3_changes(_db) == 1;
}

std::optional<StoreLedger::Entry> StoreLedger::Find(const std::string& transactionId) const {
    if (!_db) return std::nullopt;
    Statement s(
        _db,
        "SELECT transaction_id, product_id, product_type, receipt, confirmed, created_ms FROM transactions"
        " WHERE transaction_id = ?1");
    s.Bind(1, transactionId);
    if (sqlite3_step(s.stmt) != SQLITE_ROW) return std::nullopt;
    return Entry{Text(s.stmt, 0),
                 Text(s.stmt, 1),
                 static_cast<ProductType>(sqlite3_column_int(s.stmt, 2)),
                 Text(s.stmt, 3),
                 sqlite3_column_int(s.stmt, 4) != 0,
                 sqlite3_column_int64(s.stmt, 5)};
}

bool StoreLedger::Contains(const std::string& transactionId) const {
    return Find(transactionId).has_value();
}

// The SQL must yield the six columns in the order of Entry's fields. An error while stepping ends
// the loop like the last row does, and the rows read so far are returned.
std::vector<StoreLedger::Entry> StoreLedger::Select(const char* sql) const {
    std::vector<Entry> entries;
    if (!_db) return entries;
    Statement s(_db, sql);
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        entries.push_back({Text(s.stmt, 0), Text(s.stmt, 1),
                           static_cast<ProductType>(sqlite3_column_int(s.stmt, 2)), Text(s.stmt, 3),
                           sqlite3_column_int(s.stmt, 4) != 0, sqlite3_column_int64(s.stmt, 5)});
    }
    return entries;
}

std::vector<StoreLedger::Entry> StoreLedger::Pending() const {
    return Select(
        "SELECT transaction_id, product_id, product_type, receipt, confirmed, created_ms FROM transactions"
        " WHERE confirmed = 0 ORDER BY seq");
}

std::vector<StoreLedger::Entry> StoreLedger::Owned() const {
    // A confirmed consumable has product_type 0 and is left out: once confirmed it appears in
    // neither Pending nor Owned.
    return Select(
        "SELECT transaction_id, product_id, product_type, receipt, confirmed, created_ms FROM transactions"
        " WHERE confirmed = 1 AND product_type != 0 ORDER BY seq");
}

}  // namespace engine::sdk
