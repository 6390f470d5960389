#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/BoardWord.h"
#include "game/level/LevelData.h"
#include "game/level/WordRewardsManager.h"
#include "game/theme/ThemedComponent.h"

namespace game {

// One word tile: its group, its cell on the board (or -1, -1 while it waits off the board), its
// selection, lock, Link outline and hint mark. A tap acts on pointer down.
class Word : public ThemedComponent,
             public engine::input::IPointerDownHandler,
             public engine::input::IPointerExitHandler,
             public engine::input::IPointerUpHandler {
public:
    using TapCallback = std::function<void(Word&)>;

    static constexpr double MoveDuration = 0.5;
    static constexpr double ColorDuration = 0.4;
    static constexpr double ErrorSeconds = 3;
    static constexpr float OutlineMargin = 5;

    // Set by the template.
    engine::Color color, selectedColor, darkColor, darkSelectedColor;
    engine::Color defaultTextColor, selectedTextColor, darkDefaultTextColor, darkSelectedTextColor;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Image> _hint;
    engine::Ref<engine::GameObject> _hintContainer;
    engine::Ref<engine::ui::Image> _outline;
    engine::Ref<engine::ui::Text> _txt;
    // The rewards the tile carries.
    engine::Ref<WordRewardsManager> rewardsManager;

    bool IsOnScreen = false;
    bool IsLocked = false;
    std::shared_ptr<LevelData> levelData;
    // Column 0 to 3 and row from 0 at the top; negative while off the board or dropping in.
    int x = -1;
    int y = -1;
    // The word as its group lists it, with its identity in the level.
    std::string word;
    int groupIndex = 0;
    int wordIndex = 0;

    // Plays the entry, sizes the tile, follows the group's colour and places it at once.
    void Initialize(TapCallback selected, float width, float height, std::shared_ptr<LevelData> group,
                    const BoardWord& boardWord, int column, int row);
    // Animated: 0.5 s, InQuad, after MoveDelay(row). The cell changes at once either way.
    void SetPosition(int column, int row, bool animated);
    // The cell's centre from the board's top-left corner.
    engine::Vector2 GetPositionWithParameters(int column, int row) const;
    static double MoveDelay(int row) { return (7 - row) * 0.05; }

    bool IsSelected() const { return _isSelected; }
    // Colours only; the tap sound belongs to the tap.
    void SetSelected(bool value, bool animated);
    // Locks the tile of a group found by a submit and grants its rewards.
    void Matched();
    // Locks or unlocks without granting anything, as a restore does.
    void SetLocked(bool value);
    // True: invisible and not hit by taps.
    void Hide(bool value);
    // A red outline for three seconds.
    void ShowError();
    bool HasConnection() const { return _hasConnection; }
    void SetHasConnection(bool value);
    bool HasHint() const { return _hasHint; }
    void SetHasHint(bool value);

    float Width() const { return _width; }
    float Height() const { return _height; }
    // The colours the tile paints with now.
    engine::Color BackgroundColor() const;
    engine::Color TextColor() const;

    void ApplyTheme(ThemeMode mode) override;
    void OnPointerDown(engine::input::PointerEventData& data) override;
    void OnPointerExit(engine::input::PointerEventData& data) override;
    void OnPointerUp(engine::input::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Paint(bool animated);
    void PaintMarks();
    void ShowOutline(engine::Color tint);
    void Follow(std::shared_ptr<LevelData> group);

    TapCallback _selected;
    float _width = 90;
    float _height = 90;
    float _wordWSpacing = 15;
    float _wordHSpacing = 15;
    bool _isSelected = false;
    bool _dark = false;
    bool _hasConnection = false;
    bool _hasHint = false;
    bool _showingError = false;
    engine::EventToken _colorToken = 0;
    engine::tween::TweenHandle _move;
};

}  // namespace game
