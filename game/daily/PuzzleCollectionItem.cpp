/*
 * Fills a month card in two steps. Initialize stores the month, its data and the won days, then
 * sets texts, marks, button and slider at once; PlacePicture runs a frame later and builds the
 * picture from those stored fields. The delayed step is bound to the card and keeps the picture in
 * a reference, which is how Puzzle() can be empty for a while after Initialize.
 */
#include "game/daily/PuzzleCollectionItem.h"

#include "engine/i18n/Culture.h"
#include "engine/i18n/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "engine/util/WallClock.h"
#include "game/daily/DailyManager.h"
#include "game/daily/PuzzleComponent.h"
#include "game/ui/UIButton.h"

namespace game {

void PuzzleCollectionItem::Initialize(engine::DateTime month, PuzzleLoader::Entry data,
                                      const std::vector<DailyChallengeData>& records) {
    if (button && !_clickToken)
        _clickToken = button->Click.Subscribe([this](UIButton&) { Click.Raise(*this); }, *this);
    // Both sides of the later comparison are the first of a month, so the current month compares
    // equal and stays open; only a later month locks.
    _date = engine::DateTime(month.Year(), month.Month(), 1);
    _data = std::move(data);
    _completedDays = DailyManager::GetCompletedDays(records);
    const int won = static_cast<int>(_completedDays.size());
    if (title) title->SetText(std::string(engine::i18n::Culture::Invariant().MonthName(_date.Month())));
    if (pictureName) pictureName->SetText(_data ? _data->Title : std::string());
    const int days = engine::DateTime::DaysInMonth(_date.Year(), _date.Month());
    // With 30 won days in a 30-day month the slider text is the finished text; with 29 it reads
    // "29/30".
    _completed = days == won;
    const engine::DateTime now = engine::WallClock::Now();
    const bool future = _date > engine::DateTime(now.Year(), now.Month(), 1);
    if (lock) lock->SetActive(future);
    if (check) check->SetActive(_completed);
    if (button) button->SetEnabled(!future);
    if (slider) DailyManager::PrepareSlider(*slider, days, won);
    if (sliderText)
        sliderText->SetText(_completed ? std::string(FinishedText)
                                       : engine::i18n::Localization::ReplaceTokens(
                                             "{0}/{1}", {{"0", std::to_string(won)}, {"1", std::to_string(days)}}));
    auto place = PlacePicture();
    engine::Forget(std::move(place.BindTo(*this)), "PuzzleCollectionItem.PlacePicture");
}

engine::Task<> PuzzleCollectionItem::PlacePicture() {
    co_await engine::NextFrame();
    // A month without data keeps its card but gets no picture, and a picture already placed stops
    // a second one from being added.
    if (!_data || !pictureParent || _puzzle) co_return;
    PuzzleComponent* puzzle = PuzzleLoader::Instantiate(*_data, pictureParent->GetGameObject());
    if (!puzzle) co_return;
    puzzle->GetGameObject().SetAsFirstSibling();
    _puzzle = puzzle;
    DailyManager::PreparePuzzlePieces(*puzzle, _completedDays, _data->Days);
}

void PuzzleCollectionItem::OnDestroy() {
    if (button && _clickToken) button->Click.Unsubscribe(_clickToken);
    _puzzle.Reset();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
