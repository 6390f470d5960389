#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "game/icons/IconVisualDatas.h"

namespace game_test {

// Loads of the icon table that end when the test says, each with the table the test gives; the
// token of every load is kept, to see who gave up waiting.
class SlowIconTable {
public:
    using Sprite = std::shared_ptr<engine::render::Sprite>;

    void Register() {
        engine::Resources::RegisterAssetAsync<game::IconVisualDatas>(
            game::IconVisualDatas::ResourcePath, [this](engine::CancellationToken token) {
                tokens.push_back(token);
                loads.push_back(
                    std::make_unique<engine::CompletionSource<std::shared_ptr<game::IconVisualDatas>>>());
                return loads.back()->GetTask();
            });
    }
    // Ends a load with a table of these icons.
    void Finish(std::size_t load, const std::vector<std::pair<std::string, Sprite>>& icons) {
        auto table = std::make_shared<game::IconVisualDatas>();
        for (const auto& [name, sprite] : icons) table->datas[name] = sprite;
        loads.at(load)->TrySetResult(table);
    }

    std::vector<std::unique_ptr<engine::CompletionSource<std::shared_ptr<game::IconVisualDatas>>>> loads;
    std::vector<engine::CancellationToken> tokens;
};

}  // namespace game_test
