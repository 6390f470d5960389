#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace game {

// The readers of data assets by the name in their "type" member. A type nobody registered is not
// loaded; a feature whose data asset joins start-up registers its record type here.
class DataAssetReaders {
public:
    // Reads the content into a record; throws naming what is wrong.
    using Reader = std::function<std::shared_ptr<const void>(const nlohmann::json&)>;

    // T has a TypeName and a static FromJson(content). A second registration of a type replaces it.
    template <class T>
    void Register() {
        _readers[std::string(T::TypeName)] =
            [](const nlohmann::json& content) -> std::shared_ptr<const void> {
            return std::make_shared<const T>(T::FromJson(content));
        };
    }
    // None when no reader has the type.
    const Reader* Find(std::string_view type) const;

private:
    std::map<std::string, Reader, std::less<>> _readers;
};

}  // namespace game
