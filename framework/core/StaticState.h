#pragma once

#include <functional>

namespace framework {

// The framework's static holders register a reset here so a test fixture can return every one
// of them to its first-use state with a single call.
class StaticState {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace framework
