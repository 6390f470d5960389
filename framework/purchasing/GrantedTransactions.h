#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework {

// The ids of every purchase whose rewards were granted: one JSON array of text under Key in
// CacheSystem.DataStorage(), read afresh on every call so that a grant which wrote it in its own
// commit is seen. A delivery whose id is here is answered complete without a second grant.
class GrantedTransactions {
public:
    static constexpr std::string_view Key = "iap_granted_transactions";

    static bool Contains(std::string_view transactionId);
    // Writes the record with the id added (once); false when the storage did not keep it.
    static bool Add(std::string_view transactionId);
    // The record's text with the id added, for a grant that writes it under Key in the same
    // commit as the rewards.
    static std::string TextWith(std::string_view transactionId);

private:
    static std::vector<std::string> Read();
};

}  // namespace framework
