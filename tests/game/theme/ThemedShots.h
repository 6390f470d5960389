#pragma once

#include <memory>
#include <utility>

#include "engine/core/Color.h"
#include "engine/files/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "game/icons/IconTables.h"
#include "game/theme/ThemeManager.h"
#include "game/theme/ThemedImageColor.h"
#include "support/Screenshot.h"

namespace game_test {

// The page of each theme, as a screenshot shows it.
inline bool IsLight(test_support::Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 190;
}
inline bool IsDark(test_support::Pixel p) {
    return p.r < 70 && p.g < 70 && p.b < 80;
}

// One row per theme, for tests that shoot the same screen in both.
struct ThemeRow {
    const char* name;
    game::ThemeMode mode;
    bool (*looks)(test_support::Pixel);
};
inline constexpr ThemeRow Themes[] = {{"light", game::ThemeMode::Light, IsLight},
                                      {"dark", game::ThemeMode::Dark, IsDark}};

// The shipped icons and the theme, kept in the store, for a screen about to be built and shot.
inline void UseShippedLooks(std::shared_ptr<engine::KeyValueStore> store, game::ThemeMode mode) {
    engine::Paths::SetStreamingAssetsPath(QUADRELLE_SOURCE_ASSETS);
    game::RegisterIconTables();
    game::ThemeManager::UseStore(std::move(store));
    game::ThemeManager::SetCurrent(mode);
}

// A plain page behind the rest of the canvas that follows the theme; call inside a build scope.
inline void ThemedBackground(engine::GameObject* canvas) {
    engine::GameObject* background = engine::GameObject::Create("Background", canvas);
    background->Transform().Stretch();
    background->SetSiblingIndex(0);
    background->AddComponent<engine::ui::Image>();
    auto* themed = background->AddComponent<game::ThemedImageColor>();
    themed->light = engine::Color::FromBytes(236, 230, 214);
    themed->dark = engine::Color::FromBytes(22, 24, 34);
}

}  // namespace game_test
