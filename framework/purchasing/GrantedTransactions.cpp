/*
 * Keeps the list of granted transaction ids as JSON text in the cache storage. Contains, TextWith
 * and Add all start from Read, which salvages the readable ids of a damaged record and copies its
 * text to a second key.
 */
#include "framework/purchasing/GrantedTransactions.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"

namespace framework {

std::vector<std::string> GrantedTransactions::Read() {
    const std::string text = CacheSystem::DataStorage().Read(Key).value_or("");
    if (text.empty()) return {};
    // Parsing without exceptions turns malformed text into a value that is no array, which falls
    // through to the damaged case.
    const auto record = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> ids;
    if (record.is_array()) {
        for (const auto& id : record) {
            if (id.is_string()) ids.push_back(id.get<std::string>());
        }
        // Equal sizes mean no element was skipped; ["a", 5] yields one id out of two and counts as
        // damaged.
        if (ids.size() == record.size()) return ids;
    }
    // Keep what can be read and the text itself, so nobody loses track of what was granted.
    const std::string corruptKey = std::string(Key) + "_corrupt";
    Debugger::LogWarning("GrantedTransactions: the record under " + std::string(Key) +
                         " is damaged; its text is kept under " + corruptKey);
    CacheSystem::Save(corruptKey, text);
    return ids;
}

bool GrantedTransactions::Contains(std::string_view transactionId) {
    const auto ids = Read();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

std::string GrantedTransactions::TextWith(std::string_view transactionId) {
    auto ids = Read();
    if (std::find(ids.begin(), ids.end(), transactionId) == ids.end()) ids.emplace_back(transactionId);
    return nlohmann::json(ids).dump();
}

bool GrantedTransactions::Add(std::string_view transactionId) {
    CacheSystem::Save(Key, TextWith(transactionId));
    // Reading the record back is what shows whether the storage kept it.
    return Contains(transactionId);
}

}  // namespace framework
