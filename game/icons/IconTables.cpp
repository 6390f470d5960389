/*
 * Connects the picture tables to the engine by handing it loader functions under each table's
 * resource path. The managers later load by the same paths, which ends up in ReadTable.
 * Inline-icon texts get a callback into the icon manager.
 */
#include "game/icons/IconTables.h"

#include <memory>
#include <string>

#include "engine/files/Paths.h"
#include "engine/scene/Resources.h"
#include "framework/text/TextMeshProSpriteManager.h"
#include "game/icons/BackgroundVisualDatas.h"
#include "game/icons/IconVisualDataManager.h"
#include "game/icons/IconVisualDatas.h"

namespace game {
namespace {

// Null when the file is missing or unreadable; the managers say so when asked for a picture.
template <typename T>
std::shared_ptr<T> ReadTable() {
    auto table = std::make_shared<T>();
    // A table that fails to read is dropped whole, so callers see either a read table or null.
    if (!table->Read(engine::Paths::StreamingAssetsPath(), T::File, T::TypeName)) return nullptr;
    return table;
}

}  // namespace

void RegisterIconTables() {
    engine::Resources::RegisterAsset<IconVisualDatas>(IconVisualDatas::ResourcePath,
                                                      &ReadTable<IconVisualDatas>);
    engine::Resources::RegisterAsset<BackgroundVisualDatas>(BackgroundVisualDatas::ResourcePath,
                                                            &ReadTable<BackgroundVisualDatas>);
    framework::TextMeshProSpriteManager::SetIconSource(
        [](const std::string& name, engine::CancellationToken token) {
            // GetIcon takes the name by value, so its coroutine keeps its own copy after this
            // reference has gone.
            return IconVisualDataManager::GetIcon(name, token);
        });
}

}  // namespace game
