#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Word;

// Names the topic of one tile in its group's colour, until the next tap.
class HintPanel : public engine::Component {
public:
    static constexpr double ScaleSeconds = 0.3;

    engine::Event<HintPanel&> Closed;

    // Set by the template.
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Text> hintText;

    // Marks the tile and pops in with its group's title as written.
    void ShowHint(Word& tile);
    // Shrinks away, raises Closed and destroys its object; the tile keeps its mark.
    void HideHint();
    Word* Tile() const { return _word.Get(); }

protected:
    void OnDestroy() override;

private:
    void Unfollow();

    engine::Ref<Word> _word;
    engine::EventToken _colorToken = 0;
};

}  // namespace game
