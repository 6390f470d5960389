#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/daily/DailyChallengeData.h"
#include "game/daily/PuzzleLoader.h"

namespace game {

class PuzzleComponent;
class UIButton;

// One month's card in the collection: the month, the picture's title, the picture with the pieces
// won so far, a slider of won days and a lock (months to come) or a tick (every day won).
class PuzzleCollectionItem : public framework::BaseUIComponent {
public:
    static constexpr const char* FinishedText = "Finished";

    engine::Event<PuzzleCollectionItem&> Click;

    // Set by the template.
    engine::Ref<engine::RectTransform> pictureParent;
    engine::Ref<engine::GameObject> check;
    engine::Ref<engine::GameObject> lock;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> sliderText;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> pictureName;
    engine::Ref<UIButton> button;

    // The picture is placed on the next frame.
    void Initialize(engine::DateTime month, PuzzleLoader::Entry data, const std::vector<DailyChallengeData>& records);

    PuzzleComponent* Puzzle() const { return _puzzle.Get(); }
    engine::DateTime Month() const { return _date; }
    bool IsLocked() const { return lock && lock->ActiveSelf(); }
    bool IsCompleted() const { return _completed; }

protected:
    void OnDestroy() override;

private:
    engine::Task<> PlacePicture();

    PuzzleLoader::Entry _data;
    engine::Ref<PuzzleComponent> _puzzle;
    std::vector<int> _completedDays;
    engine::DateTime _date;
    bool _completed = false;
    engine::EventToken _clickToken = 0;
};

}  // namespace game
