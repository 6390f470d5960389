/*
 * Holds key-value pairs in two in-memory maps, one per space, and mirrors them in one SQLite
 * table. Opening loads the table into the maps; after that reads use the maps alone, and a change
 * updates its map before the matching row is written. While a transaction is open, rows are left
 * alone and the earlier values are noted; the outermost End then writes the final state in one
 * SQLite transaction or puts the maps back. A null database handle means the store runs from
 * memory.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/storage/AppKeys.h"
#include "engine/storage/DeviceKeys.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// WITHOUT ROWID keeps each entry in its key's b-tree leaf; the value column has no declared type,
// so SQLite keeps the storage class it was given (integer, real, text) and reads it back as such.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " space INTEGER NOT NULL,"
    " key TEXT NOT NULL,"
    " value,"
    " PRIMARY KEY (space, key)) WITHOUT ROWID";

// Extended result codes keep the primary code in their low byte: 267 & 0xFF is 11, SQLITE_CORRUPT.
// Other errors, such as a lock or denied access, say nothing against the file's content, so they
// do not lead to it being moved.
bool IsUnusableFile(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Column text as a string; SQLite gives a null pointer for a null value.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The byte count is asked for after the text, since fetching the text may convert the value;
    // using it keeps zero bytes inside a string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The first column of the first row of a one-off statement; `code` is SQLITE_ROW when there was
// one, SQLITE_DONE when there was none, else the error.
std::string QueryText(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    // The text is copied before the statement is finalised, which frees the column's memory.
    std::string text = code == SQLITE_ROW ? ColumnText(statement, 0) : "";
    sqlite3_finalize(statement);
    return text;
}

// SQLite binds a null pointer as NULL, and an empty string_view may have one.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must stay alive
    // until Run has stepped the statement and cleared its bindings.
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// The storage class bound here is what Open later uses to pick the type again. A float 2.0 is
// bound as a real and stays one in the untyped column, so it comes back as a float, not as an int.
void BindValue(sqlite3_stmt* statement, int index, const KeyValueStore::Value& value) {
    if (auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, index, *number);
    } else if (auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, index, *real);
    } else {
        BindText(statement, index, std::get<std::string>(value));
    }
}

// What the log says becomes of a write the disk refused.
constexpr const char* KeptForTheRun = "it is kept for this run only";
constexpr const char* TransactionUndone = "the whole transaction is undone";

// A companion file the database may have beside it.
fs::path WithSuffix(const fs::path& file, const char* suffix) {
    // The suffix follows the whole name, giving store.sqlite3-wal for store.sqlite3, which is how
    // SQLite names its companion files.
    return fs::path(file.string() + suffix);
}

}  // namespace

KeyValueStore::KeyValueStore(fs::path file, KeyValueStoreOptions options)
    : _file(std::move(file)), _options(options) {
    std::error_code ignored;
    if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), ignored);
    OpenResult result = Open();
    // One retry, and only for a file judged unusable. After a plain failure the file stays where
    // it is, as it may be sound but out of reach for now.
    if (result == OpenResult::Unusable && MoveAside()) result = Open();
    if (result != OpenResult::Opened) {
        Close();
        Log::Error("key-value store " + _file.string() +
                   " could not be opened; values will last for this run only");
    }
}

KeyValueStore::~KeyValueStore() {
    Close();
}

fs::path KeyValueStore::DefaultFile() {
    return Paths::PersistentDataPath() / "store.sqlite3";
}

DeviceKeys KeyValueStore::Device() {
    return DeviceKeys(*this);
}
AppKeys KeyValueStore::App() {
    return AppKeys(*this);
}

KeyValueStore::OpenResult KeyValueStore::Open() {
    // Open can run twice, so entries loaded by a first attempt must not leak into the second.
    _device.clear();
    _app.clear();
    // NOMUTEX turns off SQLite's own locking for this connection, so two threads must not use the
    // store at the same time.
    int code = sqlite3_open_v2(_file.c_str(), &_db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto failed = [&](const char* step) {
        // The message belongs to the connection, so it is copied before Close. The lambda reads
        // `code` by reference and therefore judges the latest step.
        std::string message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        bool unusable = IsUnusableFile(code);
        Log::Error("key-value store " + _file.string() + ": " + step + " failed: " + message);
        Close();
        return unusable ? OpenResult::Unusable : OpenResult::Failed;
    };
    if (code != SQLITE_OK) return failed("open");
    sqlite3_extended_result_codes(_db, 1);

    // Read-only checks first, so that a file which is not ours is moved aside untouched.
    std::string check = QueryText(_db, "PRAGMA quick_check", code);
    if (code != SQLITE_ROW) return failed("checking the file");
    if (check != "ok") {
        Log::Error("key-value store " + _file.string() + " failed its integrity check: " + check);
        Close();
        return OpenResult::Unusable;
    }
    // SQLITE_DONE is fine here: it means a new or empty database whose table is created further
    // down.
    QueryText(_db, "SELECT 1 FROM sqlite_schema WHERE name = 'entries'", code);
    if (code != SQLITE_ROW && code != SQLITE_DONE) return failed("reading the schema");
    if (code == SQLITE_ROW) {
        // A foreign table of the same name fails to prepare: the file is not ours.
        sqlite3_stmt* probe = nullptr;
        bool ours = sqlite3_prepare_v2(_db, "SELECT space, key, value FROM entries", -1, &probe, nullptr) ==
                    SQLITE_OK;
        sqlite3_finalize(probe);
        if (!ours) {
            Log::Error("key-value store " + _file.string() +
                       " holds another program's table: " + sqlite3_errmsg(_db));
            Close();
            return OpenResult::Unusable;
        }
    }

    std::string mode = QueryText(_db, "PRAGMA journal_mode=WAL", code);
    if (code != SQLITE_ROW) return failed("setting the journal");
    if (mode != "wal") Log::Warning("key-value store " + _file.string() + " runs in journal mode " + mode);

    const char* sync =
        _options.sync == StoreSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if ((code = sqlite3_exec(_db, sync, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed("setting sync");
    if ((code = sqlite3_exec(_db, Schema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed("creating the table");

    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells SQLite that a statement will be kept for long, as the three write
    // statements below are.
    auto prepare = [&](const char* sql, sqlite3_stmt** into) {
        code = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, into, nullptr);
        return code == SQLITE_OK;
    };
    if (!prepare("SELECT space, key, value FROM entries", &statement)) return failed("reading the entries");
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        int space = sqlite3_column_int(statement, 0);
        std::string key = ColumnText(statement, 1);
        // Any space number other than App's is loaded into the device map.
        Entries& entries = space == static_cast<int>(Space::App) ? _app : _device;
        switch (sqlite3_column_type(statement, 2)) {
            case SQLITE_INTEGER:
                entries[key] = static_cast<std::int32_t>(sqlite3_column_int(statement, 2));
                break;
            case SQLITE_FLOAT:
                entries[key] = static_cast<float>(sqlite3_column_double(statement, 2));
                break;
            case SQLITE_TEXT:
                entries[key] = ColumnText(statement, 2);
                break;
            default:
                break;  // nothing of ours is stored as a blob or null
        }
    }
    // The loop's last code is kept across this call: SQLITE_DONE means every row was read,
    // anything else that loading stopped early. Finalising comes first because sqlite3_close
    // refuses a connection with live statements.
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return failed("reading the entries");

    if (!prepare("INSERT INTO entries (space, key, value) VALUES (?1, ?2, ?3)"
                 " ON CONFLICT (space, key) DO UPDATE SET value = excluded.value",
                 &_upsert) ||
        !prepare("DELETE FROM entries WHERE space = ?1 AND key = ?2", &_deleteKey) ||
        !prepare("DELETE FROM entries WHERE space = ?1", &_deleteAll)) {
        return failed("preparing the statements");
    }
    return OpenResult::Opened;
}

// Statements go before the connection, which would not close otherwise. The pointers are nulled,
// so a second call is harmless and later writes see that there is no database.
void KeyValueStore::Close() {
    for (sqlite3_stmt** statement : {&_upsert, &_deleteKey, &_deleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

bool KeyValueStore::MoveAside() {
    std::string stamp = UtcStamp();
    fs::path aside = WithSuffix(_file, (".corrupt-" + stamp).c_str());
    // A rename can silently replace an existing file, so a second move within the same second gets
    // the ending -2, the next -3.
    for (int n = 2; fs::exists(aside); ++n)
        aside = WithSuffix(_file, (".corrupt-" + stamp + "-" + std::to_string(n)).c_str());
    std::error_code error;
    fs::rename(_file, aside, error);
    if (error) {
        Log::Error("key-value store " + _file.string() +
                   " is unusable and could not be moved aside: " + error.message());
        return false;
    }
    // A stale log replayed onto the fresh file would bring the damage back.
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(_file, companion);
        std::error_code ignored;
        // The companions take the moved file's new name as their base, so the set stays together
        // and SQLite can still pair them.
        if (fs::exists(from, ignored)) fs::rename(from, WithSuffix(aside, companion), ignored);
    }
    Log::Error("key-value store " + _file.string() + " was not a usable database; moved it to " +
               aside.string() + " and started a fresh store");
    return true;
}

// Reached when a write cannot go to disk now. With a database that means a transaction is open and
// the row follows at commit, so the answer is true; without one the loss at exit is logged and the
// answer is false.
bool KeyValueStore::Held(const char* what, std::string_view key) {
    if (_db) return true;
    Log::Error("key-value store: " + std::string(what) + " \"" + std::string(key) +
               "\" kept for this run only (no database)");
    return false;
}

bool KeyValueStore::Run(sqlite3_stmt* statement, const char* what, std::string_view key,
                        const char* outcome) {
    int code = sqlite3_step(statement);
    // Resetting makes the statement usable again and lets go of its locks; clearing drops the
    // pointers into the caller's text, which may be gone by the next use.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) return true;
    Log::Error("key-value store: " + std::string(what) + " \"" + std::string(key) + "\" was not saved (" +
               sqlite3_errmsg(_db) + "); " + outcome);
    return false;
}

// Writes what the map holds now, not a value passed in, so the map must be changed first. A key
// that is present becomes an upsert and a missing one a row delete.
bool KeyValueStore::Write(Space space, std::string_view key, const char* outcome) {
    const Value* value = Find(space, key);
    const char* what = value ? "set" : "delete";
    if (!_db || _open.depth > 0) return Held(what, key);
    sqlite3_stmt* statement = value ? _upsert : _deleteKey;
    sqlite3_bind_int(statement, 1, static_cast<int>(space));
    BindText(statement, 2, key);
    if (value) BindValue(statement, 3, *value);
    return Run(statement, what, key, outcome);
}

bool KeyValueStore::Clear(Space space, const char* outcome) {
    const char* name = space == Space::Device ? "device" : "app";
    if (!_db || _open.depth > 0) return Held("delete all", name);
    sqlite3_bind_int(_deleteAll, 1, static_cast<int>(space));
    return Run(_deleteAll, "delete all", name, outcome);
}

// The pointer leads into the map and is valid only while that entry stays there.
const KeyValueStore::Value* KeyValueStore::Find(Space space, std::string_view key) const {
    const Entries& entries = In(space);
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

bool KeyValueStore::Set(Space space, std::string_view key, Value value) {
    // The old value has to be noted before the map changes, or a rollback would restore the new
    // one.
    Remember(space, key);
    Entries& entries = In(space);
    if (auto it = entries.find(key); it != entries.end()) {
        it->second = std::move(value);
    } else {
        entries.emplace(std::string(key), std::move(value));
    }
    return Write(space, key, KeptForTheRun);
}

bool KeyValueStore::DeleteKey(Space space, std::string_view key) {
    Remember(space, key);
    Entries& entries = In(space);
    if (auto it = entries.find(key); it != entries.end()) entries.erase(it);
    return Write(space, key, KeptForTheRun);
}

bool KeyValueStore::DeleteAll(Space space) {
    if (_open.depth > 0) {
        // Each key is noted so that a rollback can bring it back, while the flag lets the commit
        // empty the space with a single statement.
        for (const auto& [key, value] : In(space)) Remember(space, key);
        _open.cleared[static_cast<int>(space)] = true;
    }
    In(space).clear();
    return Clear(space, KeptForTheRun);
}

void KeyValueStore::Remember(Space space, std::string_view key) {
    if (_open.depth == 0) return;
    for (const Undo& undo : _open.undo) {
        // Only the first note for a key counts. If a is 1 and the transaction sets 2 and then 3,
        // the note stays at 1, the value to return to. An empty optional records that the key did
        // not exist.
        if (undo.space == space && undo.key == key) return;
    }
    const Value* before = Find(space, key);
    _open.undo.push_back({space, std::string(key), before ? std::optional<Value>(*before) : std::nullopt});
}

bool KeyValueStore::Execute(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error("key-value store " + _file.string() + ": \"" + sql + "\" failed: " + sqlite3_errmsg(_db));
    return false;
}

void KeyValueStore::Begin(StoreSync sync) {
    ++_open.depth;
    // Transactions nest into one commit, so a single request for full sync raises the level for
    // all of it.
    if (sync == StoreSync::Full) _open.fullSync = true;
}

bool KeyValueStore::End(bool commit) {
    // An inner End writes nothing. If it abandons, the mark stays, and the outermost commit undoes
    // the outer writes too; its return value tells whether a commit is still possible.
    if (--_open.depth > 0) {
        if (!commit) _open.rollbackOnly = true;
        return !_open.rollbackOnly;
    }
    // The shared state is reset before writing: Write and Clear hold rows back while the depth is
    // above 0, so WriteAll would otherwise store nothing.
    OpenTransaction done = std::move(_open);
    _open = {};
    if (commit && done.rollbackOnly) {
        Log::Error(
            "key-value store: a transaction inside another was abandoned, so everything since the "
            "outermost one began is undone");
    }
    // Without a database a commit succeeds by keeping the values in memory.
    bool committed = commit && !done.rollbackOnly && (!_db || WriteAll(done));
    if (!committed) Restore(done.undo);
    return committed;
}

// One SQLite transaction for the lot. SQLite refuses to change the sync level inside a
// transaction, so a fully synced commit sets it before BEGIN.
bool KeyValueStore::WriteAll(const OpenTransaction& done) {
    bool raiseSync = done.fullSync && _options.sync != StoreSync::Full;
    if (raiseSync && !Execute("PRAGMA synchronous=FULL")) return false;
    // IMMEDIATE takes the write lock at the start, so a competing writer is noticed before any row
    // is changed.
    bool written = Execute("BEGIN IMMEDIATE");
    // Clearing goes first, then each noted key is written in its final state. After DeleteAll and
    // a set of b, the space is emptied and b is inserted; the other noted keys become deletes that
    // find no row.
    for (Space space : {Space::Device, Space::App}) {
        if (written && done.cleared[static_cast<int>(space)]) written = Clear(space, TransactionUndone);
    }
    for (const Undo& undo : done.undo) {
        if (written) written = Write(undo.space, undo.key, TransactionUndone);
    }
    written = written && Execute("COMMIT");
    if (!written) {
        // Some errors make SQLite roll back by itself and return to autocommit, where a further
        // ROLLBACK would fail.
        if (sqlite3_get_autocommit(_db) == 0) Execute("ROLLBACK");
        Log::Error("key-value store " + _file.string() +
                   ": a transaction was not saved; its writes are undone");
    }
    // Raising happens only when the store is not set to full sync, so normal is the level to
    // return to.
    if (raiseSync) Execute("PRAGMA synchronous=NORMAL");
    return written;
}

// Touches the maps only; the rows were never changed or have been rolled back. Order does not
// matter, since each key is noted once.
void KeyValueStore::Restore(const std::vector<Undo>& undo) {
    for (const Undo& entry : undo) {
        Entries& entries = In(entry.space);
        if (entry.before) {
            entries.insert_or_assign(entry.key, *entry.before);
        } else if (auto it = entries.find(entry.key); it != entries.end()) {
            entries.erase(it);
        }
    }
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store, StoreSync sync) : _store(&store) {
    _store->Begin(sync);
}

KeyValueStore::Transaction::~Transaction() {
    // Leaving the scope without Commit, by an early return or an exception, abandons the changes.
    if (!_done) _store->End(false);
}

bool KeyValueStore::Transaction::Commit() {
    if (_done) throw std::logic_error("a key-value store transaction was committed twice");
    // Set before End, so the destructor does not end the transaction again even when the commit
    // fails; End has restored the maps by then.
    _done = true;
    return _store->End(true);
}

}  // namespace engine
