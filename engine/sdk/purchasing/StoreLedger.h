#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/purchasing/Product.h"

struct sqlite3;

namespace engine::sdk {

// The simulated store's own record of every transaction, in SQLite with synchronous FULL so a
// purchase survives a crash right after it. A transaction stays pending until confirmed.
// Statements bind their parameters; nothing is built from text.
class StoreLedger {
public:
    struct Entry {
        std::string transactionId;
        std::string productId;
        ProductType type = ProductType::Consumable;
        std::string receipt;
        bool confirmed = false;
        std::int64_t createdMs = 0;
    };

    // "" opens an in-memory ledger. A file that cannot be opened is moved aside (logged) and
    // replaced; if that fails too the ledger lives in memory for the run.
    explicit StoreLedger(const std::filesystem::path& file);
    ~StoreLedger();
    StoreLedger(const StoreLedger&) = delete;
    StoreLedger& operator=(const StoreLedger&) = delete;

    // False (logged) when the id exists or the write failed.
    bool Add(const Entry& entry);
    // False when the id is unknown or already confirmed.
    bool Confirm(const std::string& transactionId);
    bool Contains(const std::string& transactionId) const;
    std::optional<Entry> Find(const std::string& transactionId) const;
    // Unconfirmed transactions, oldest first.
    std::vector<Entry> Pending() const;
    // Confirmed non-consumables and subscriptions, oldest first: what a restore brings back.
    std::vector<Entry> Owned() const;
    bool InMemory() const { return _inMemory; }

private:
    bool Open(const std::string& name);
    std::vector<Entry> Select(const char* sql) const;

    sqlite3* _db = nullptr;
    bool _inMemory = false;
};

}  // namespace engine::sdk
