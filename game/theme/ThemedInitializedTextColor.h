#pragma once

#include "engine/core/Ref.h"
#include "framework/text/TextMeshProInitializer.h"
#include "game/theme/ThemedBaseTextColor.h"

namespace game {

// The text colour of a text that an initialiser builds when it starts: nothing follows the theme
// until the text exists; from then on it behaves as any themed text, also after being disabled and
// enabled again.
class ThemedInitializedTextColor : public ThemedBaseTextColor {
public:
    // Set by the scene before the component is created.
    engine::Ref<framework::TextMeshProInitializer> textMeshProInitializer;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnCreated(engine::ui::Text& created);

    engine::EventToken _created = 0;
};

}  // namespace game
