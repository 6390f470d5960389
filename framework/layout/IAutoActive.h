#pragma once

namespace framework {

// An item of an auto-activating scroll list that wants to know when it comes into view or leaves it.
class IAutoActive {
public:
    virtual ~IAutoActive() = default;
    virtual bool AutoActive() const = 0;
    virtual void OnActiveChanged(bool active) = 0;
};

}  // namespace framework
