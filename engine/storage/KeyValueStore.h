#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class AppKeys;
class DeviceKeys;

// How hard each commit is pushed to the disk. Both survive the game being killed; Full also
// survives a power cut, at the cost of an fsync per write, so it is for records of money and purchases.
enum class StoreSync { Normal, Full };

struct KeyValueStoreOptions {
    StoreSync sync = StoreSync::Normal;
};

// Integers, floats and strings by key in one SQLite file (WAL), in two namespaces that never share
// keys: Device() (reads take a default) and App() (reads of a missing key give none). Every set or
// delete is committed before it returns, unless a Transaction is open. All values are also held in
// memory, so reads never touch the disk and a value whose write failed stays readable for the rest
// of the run.
//
// A file that is not a database, is corrupt or has a foreign schema is moved aside as
// "<file>.corrupt-<UTC time>" and a fresh store starts. When no database can be opened at all
// (a locked or unwritable folder), the store keeps values for this run only and every write
// returns false.
class KeyValueStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    enum class Space { Device = 0, App = 1 };

    explicit KeyValueStore(std::filesystem::path file, KeyValueStoreOptions options = {});
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The file the start-up opens for the device and app namespaces.
    static std::filesystem::path DefaultFile();

    DeviceKeys Device();
    AppKeys App();

    const std::filesystem::path& File() const { return _file; }
    // False when no database could be opened and values last for this run only.
    bool IsPersistent() const { return _db != nullptr; }

    // Null when the key is missing.
    const Value* Find(Space space, std::string_view key) const;
    // False, with a log line, when the commit failed; the value is kept in memory either way.
    // Inside a transaction the write waits for the outermost commit, and this is true when there
    // is a database.
    bool Set(Space space, std::string_view key, Value value);
    bool HasKey(Space space, std::string_view key) const { return Find(space, key) != nullptr; }
    // A missing key is fine.
    bool DeleteKey(Space space, std::string_view key);
    // Empties one namespace; the other keeps its keys.
    bool DeleteAll(Space space);

    // Groups writes so that they land together or not at all. Sets and deletes made while one is
    // open change memory at once and reach the disk in one commit when the outermost one commits;
    // when it is destroyed uncommitted, as when an exception passes through, they are undone in
    // memory and nothing of them reaches the disk.
    //
    // One opened while another is open joins it: its Commit writes nothing. One destroyed
    // uncommitted makes the outermost rollback-only: everything since the outermost began is undone
    // when it ends, and its Commit returns false with a log line. So a reward that fails inside a
    // grant takes the whole grant with it. Any of them opened with StoreSync::Full makes the
    // outermost commit fully synced; the store's own setting holds again afterwards.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store, StoreSync sync = StoreSync::Normal);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // The outermost: false, with a log line, when the disk refused the commit or an inner one
        // was abandoned; the writes are undone then. An inner one: false when the outermost is
        // already rollback-only.
        bool Commit();

    private:
        KeyValueStore* _store;
        bool _done = false;
    };

private:
    enum class OpenResult { Opened, Unusable, Failed };
    using Entries = std::map<std::string, Value, std::less<>>;
    // What a key held before the open transaction first touched it.
    struct Undo {
        Space space;
        std::string key;
        std::optional<Value> before;
    };
    // The open transaction, shared by every nested one.
    struct OpenTransaction {
        int depth = 0;
        bool rollbackOnly = false;
        bool fullSync = false;
        bool cleared[2] = {false, false};  // by Space: DeleteAll ran, so the commit clears it first
        std::vector<Undo> undo;            // one entry per touched key, which the commit writes
    };

    void Remember(Space space, std::string_view key);
    void Begin(StoreSync sync);
    bool End(bool commit);
    bool WriteAll(const OpenTransaction& done);
    void Restore(const std::vector<Undo>& undo);
    bool Execute(const char* sql);

    OpenResult Open();
    void Close();
    bool MoveAside();
    // Writes what memory holds for the key (its value, or its absence), or holds it for the commit.
    bool Write(Space space, std::string_view key, const char* outcome);
    bool Clear(Space space, const char* outcome);
    bool Held(const char* what, std::string_view key);
    bool Run(sqlite3_stmt* statement, const char* what, std::string_view key, const char* outcome);
    Entries& In(Space space) { return space == Space::Device ? _device : _app; }
    const Entries& In(Space space) const { return space == Space::Device ? _device : _app; }

    std::filesystem::path _file;
    KeyValueStoreOptions _options;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _deleteKey = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    Entries _device;
    Entries _app;
    OpenTransaction _open;
};

}  // namespace engine
