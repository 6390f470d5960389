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
// delete is committed before it returns. All values are also held in memory, so reads never touch
// the disk and a value whose write failed stays readable for the rest of the run.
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
    bool Set(Space space, std::string_view key, Value value);
    bool HasKey(Space space, std::string_view key) const { return Find(space, key) != nullptr; }
    // A missing key is fine.
    bool DeleteKey(Space space, std::string_view key);
    // Empties one namespace; the other keeps its keys.
    bool DeleteAll(Space space);

    // Groups writes so that they land together or not at all: every set and delete made while it
    // is open is committed by Commit, or undone (on the disk and in memory) when it is destroyed
    // uncommitted, as when an exception passes through. One may be open at a time.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // False, with a log line, when the disk refused the commit; the writes are undone then.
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

    void Remember(Space space, std::string_view key);
    bool Execute(const char* sql);
    void Begin();
    bool End(bool commit);

    OpenResult Open();
    void Close();
    bool MoveAside();
    bool Commit(sqlite3_stmt* statement, const char* what, std::string_view key);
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
    bool _inTransaction = false;
    std::vector<Undo> _undo;
};

}  // namespace engine
