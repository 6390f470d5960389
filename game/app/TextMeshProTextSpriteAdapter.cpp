/*
 * Subscribes in Awake to the initialiser's two text events and answers both by passing the text
 * component and its source string to the sprite manager.
 */
#include "game/app/TextMeshProTextSpriteAdapter.h"

#include "framework/core/Debugger.h"

namespace game {

void TextMeshProTextSpriteAdapter::Awake() {
    framework::TextMeshProInitializer* source = initializer.Get();
    // Without both references nothing is subscribed, so the adapter stays idle.
    if (!source || !spriteManager) {
        framework::Debugger::LogError(GetGameObject().Path() +
                                      ": the icon text adapter needs an initialiser and a sprite manager");
        return;
    }
    const auto feed = [this](framework::TextMeshProInitializer&, engine::ui::Text& text) { Feed(text); };
    source->Created.Subscribe(feed, *this);
    source->TextChanged.Subscribe(feed, *this);
}

void TextMeshProTextSpriteAdapter::Feed(engine::ui::Text& text) {
    framework::TextMeshProSpriteManager* manager = spriteManager.Get();
    framework::TextMeshProInitializer* source = initializer.Get();
    // The references are looked up at each event, as either object may have gone since Awake.
    if (!manager || !source) return;
    manager->SetTextComponent(&text);
    manager->SetText(source->GetText());
}

}  // namespace game
