/*
 * Delays theme following until the initialiser has a text, either taking one already built or
 * waiting for its Created event.
 */
#include "game/theme/ThemedInitializedTextColor.h"

#include "framework/core/Debugger.h"

namespace game {

void ThemedInitializedTextColor::Awake() {
    ThemedBaseTextColor::Awake();
    framework::TextMeshProInitializer* initializer = textMeshProInitializer.Get();
    if (!initializer) {
        framework::Debugger::LogError(GetGameObject().Path() + ": the themed text has no initialiser");
        return;
    }
    // The text may exist before this Awake runs; then no subscription is needed and OnEnable does
    // the following.
    if (engine::ui::Text* built = initializer->TextMesh()) {
        text = built;
        return;
    }
    _created = initializer->Created.Subscribe(
        [this](framework::TextMeshProInitializer&, engine::ui::Text& created) { OnCreated(created); }, *this);
}

void ThemedInitializedTextColor::OnEnable() {
    // Until the text exists there is nothing to colour; once it does, enabling follows again.
    if (text) ThemedBaseTextColor::OnEnable();
}

void ThemedInitializedTextColor::OnCreated(engine::ui::Text& created) {
    if (framework::TextMeshProInitializer* initializer = textMeshProInitializer.Get()) {
        initializer->Created.Unsubscribe(_created);
    }
    _created = 0;
    text = &created;
    // OnEnable did nothing while text was null, so following starts here; a disabled component
    // waits for its next OnEnable.
    if (IsActiveAndEnabled()) Follow();
}

}  // namespace game
