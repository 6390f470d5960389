#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine::sdk {

struct FunctionResult {
    bool ok = false;
    nlohmann::json data;  // the function's answer, an object on success
    std::string error;    // why it failed, "" on success
    long status = 0;      // the HTTP status when one came
    bool timedOut = false;
};

using FunctionCallback = std::function<void(const FunctionResult&)>;

// Callable cloud functions: a name and a map in, a map out, on a later frame.
class ICloudFunctions {
public:
    virtual ~ICloudFunctions() = default;
    // timeoutSeconds: nullopt takes the configured one.
    virtual void Call(const std::string& name, nlohmann::json data, FunctionCallback done,
                      std::optional<double> timeoutSeconds = std::nullopt) = 0;
};

}  // namespace engine::sdk
