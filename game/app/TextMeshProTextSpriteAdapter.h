#pragma once

#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "framework/text/TextMeshProInitializer.h"
#include "framework/text/TextMeshProSpriteManager.h"

namespace game {

// Feeds the text an initialiser builds into the inline-icon manager, after it is built and after
// every change, so icons are laid over the generated text.
class TextMeshProTextSpriteAdapter : public framework::BaseComponent {
public:
    // Set by the scene before the component is created.
    engine::Ref<framework::TextMeshProInitializer> initializer;
    engine::Ref<framework::TextMeshProSpriteManager> spriteManager;

protected:
    void Awake() override;

private:
    void Feed(engine::ui::Text& text);
};

}  // namespace game
