#pragma once

#include <memory>

namespace framework {

class JsonMap;

// A free-form JSON document: callers read, add to and remove from its map directly.
class IJsonData {
public:
    virtual ~IJsonData() = default;

    // The document's own map (not a copy); never null.
    virtual std::shared_ptr<JsonMap> BaseData() const = 0;
};

}  // namespace framework
