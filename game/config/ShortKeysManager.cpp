/*
 * Turns ids into short keys through one table that the first lookup reads from the streaming
 * assets. Load hands back a table even when the asset is missing or unreadable; it is then empty
 * and maps each id to itself.
 */
#include "game/config/ShortKeysManager.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/json/Json.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "game/config/ShortKeys.h"

namespace game {
namespace {

std::unique_ptr<ShortKeys> Load() {
    auto table = std::make_unique<ShortKeys>();
    const auto path = engine::Paths::StreamingAssetsPath() / ShortKeysManager::AssetPath;
    if (!engine::Files::Exists(path)) {
        framework::Debugger::LogWarning("ShortKeysManager: the ShortKeys table is missing; ids are used unchanged");
        return table;
    }
    try {
        *table = engine::Json::Read<ShortKeys>(engine::Files::ReadAllText(path));
        // An empty type is accepted; a different name is thrown into the catch below and handled
        // like unreadable JSON.
        if (!table->type.empty() && table->type != ShortKeys::TypeName)
            throw std::invalid_argument("it names the type \"" + table->type + "\"");
    } catch (const std::exception& error) {
        // A table of the wrong type has already been assigned here, so it is cleared after the
        // warning; otherwise its entries would still be used.
        framework::Debugger::LogWarning(std::string("ShortKeysManager: the ShortKeys table cannot be read (") +
                                        error.what() + "); ids are used unchanged");
        *table = ShortKeys{};
    }
    return table;
}

const ShortKeys& Table() {
    static framework::ResettableStatic<std::unique_ptr<ShortKeys>> tableHolder;
    std::unique_ptr<ShortKeys>& table = tableHolder.Get();
    // Load's result is not null even after a failed read, so later lookups neither retry the file
    // nor repeat the warning.
    if (!table) table = Load();
    return *table;
}

}  // namespace

std::string ShortKeysManager::ToShort(std::string_view id) { return Table().Get(id); }

}  // namespace game
