#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/level/LevelData.h"

namespace game {

// A bar that shows one group in its colour: a found group's bar or the topic bar.
class GroupPanel : public framework::BaseUIComponent {
public:
    static constexpr double HideSeconds = 0.4;

    // Set by the template.
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Image> _backgroundColor;

    std::shared_ptr<LevelData> levelData;

    // Follows the group's colour, paints the background and writes the words.
    void Init(std::shared_ptr<LevelData> group, bool canBeHid);
    // The title, upper-cased.
    virtual void SetWords(const LevelData& group);
    // Whether a tile tap may close it.
    bool CanBeHid() const { return _canBeHid; }
    // Stops following the group, shrinks away and destroys its object.
    void HideAndDestroy();

protected:
    void OnDestroy() override;
    virtual void OnColorChanged(engine::Color color);

private:
    void Unfollow();

    bool _canBeHid = false;
    engine::EventToken _colorToken = 0;
};

}  // namespace game
