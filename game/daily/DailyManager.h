#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "framework/core/BaseComponent.h"
#include "game/daily/CalendarDay.h"
#include "game/daily/DailyChallengeData.h"
#include "game/daily/DailyGift.h"
#include "game/menu/Menu.h"
#include "game/ui/ShakeComponent.h"
#include "game/ui/UIButton.h"

namespace game {

class BaseDailyChallengesPrefs;
class DailyChallengeGiftsPrefs;
class DailyChallengesPrefs;
class ItemsBubbleComponent;
class LifeButton;
class Menu;
class PuzzleCollectionPopup;
class PuzzleComponent;
class PuzzlePopup;
class Reward;
class ShakeComponent;
class UIButton;

// The menu's daily page: a Monday-first calendar of one puzzle a local date (today free, a past
// day for one rewarded ad, days to come locked), the month's picture filling in as days are won,
// a slider of won days and the three month gifts at 5, 15 and every day of the month. After a won
// daily puzzle it flies the day's pieces into the picture ("You Win"), then pays the month gifts
// the win made due ("Gift Unlocked!").
class DailyManager : public framework::BaseComponent {
public:
    static constexpr const char* CollectKey = "DailyCollect";
    static constexpr const char* YouWinTitle = "You Win";
    static constexpr const char* GiftTitle = "Gift Unlocked!";
    static constexpr const char* LevelScene = "Main";

    // Set by the scene.
    engine::Ref<engine::RectTransform> puzzleContainer;
    engine::Ref<ItemsBubbleComponent> bubble;
    engine::Prefab dayTemplate;
    engine::Ref<engine::RectTransform> calendarTransform;
    engine::Ref<Menu> dailyMenu;
    engine::Ref<engine::ui::Text> monthName;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> locked;
    engine::Ref<UIButton> playButton;
    engine::Ref<UIButton> zoomButton;
    engine::Ref<UIButton> collectionButton;
    engine::Ref<LifeButton> lifeButton;
    engine::Ref<ShakeComponent> playButtonShake;
    engine::Ref<engine::GameObject> priceImage;
    engine::Ref<engine::ui::Text> dailyPriceText;
    engine::Ref<engine::ui::Text> endOfMonthGiftText;
    std::vector<engine::Ref<DailyGift>> allGifts;
    engine::Ref<engine::ui::Slider> slider;

    // Reads the records, opens on the played date's month (else today's), binds the controls and
    // builds the calendar. Binding happens once.
    void Initialize();
    // After a won daily puzzle: the day's pieces fly into the picture, then the due gifts are paid.
    void CollectRewards();
    // A menu start that finds month gifts still owed pays them in a queued "Gift Unlocked!".
    void QueuePendingGifts();
    void NextMonth();
    void PreviousMonth();

    // Records the played day won, the month gift it makes due and that gift as owed, in one commit.
    // A failed commit puts the records back as they were. Gives the gift's rewards (none when none
    // is due).
    static std::vector<std::shared_ptr<Reward>> RecordWin(engine::DateTime date);
    // The month gift due now that the date's day is recorded won: recorded granted, reported, and
    // its rewards returned; none when the won count is no threshold or that gift was granted.
    static std::vector<std::shared_ptr<Reward>> GetDailyRewards(const BaseDailyChallengesPrefs& records,
                                                                engine::DateTime date);
    static std::vector<int> GetCompletedDays(const std::vector<DailyChallengeData>& records);
    // [5, 15, the days of the date's month].
    static std::vector<int> GetDailyGiftDays(engine::DateTime date);
    static void PrepareSlider(engine::ui::Slider& slider, int total, int won);
    static void PreparePuzzlePieces(PuzzleComponent& puzzle, const std::vector<int>& wonDays,
                                    const std::vector<std::vector<int>>& piecesByDay);
    // The rewards of month gift index (0 to 2); none, with an error naming the bundle, when missing.
    static std::vector<std::shared_ptr<Reward>> GiftRewards(int index);

    // What the page shows, for its tests.
    engine::DateTime CurrentDate() const { return _currentDate; }
    std::optional<engine::DateTime> SelectedDate() const { return _selectedDate; }
    const std::vector<engine::Ref<CalendarDay>>& CalendarDays() const { return _calendarDays; }
    int PlaceHolderCount() const { return static_cast<int>(_placeHolders.size()); }
    PuzzleComponent* ShownPuzzle() const { return _puzzle.Get(); }
    const std::vector<int>& CompletedDays() const { return _completedDays; }
    CalendarDay* Day(int day) const;

protected:
    void OnDestroy() override;

private:
    static engine::DateTime Today();
    void Bind();
    void PrepareCalendar();
    void BuildCalendar();
    void ClearCalendar();
    void UpdateArrows();
    void UpdateGifts();
    void ShowPuzzle();
    void ChangeMonth(int months);
    void OnDaySelected(CalendarDay& day);
    void UpdatePlay();
    void OnPlay();
    void Unlock(engine::DateTime date);
    void StartGame();
    void OnGift(UIButton& button);
    void OnZoom();
    void OnCollection();
    void SetLocked();
    void FinishYouWin(engine::DateTime date);
    void ShowPiece(Reward& reward);
    void ShowGifts();

    std::vector<engine::Ref<engine::GameObject>> _placeHolders;
    std::vector<engine::Ref<CalendarDay>> _calendarDays;
    std::vector<engine::EventToken> _dayTokens;
    engine::DateTime _currentDate;
    engine::Ref<CalendarDay> _selectedCell;
    std::optional<engine::DateTime> _selectedDate;
    std::map<std::string, engine::Ref<PuzzleComponent>> _puzzles;
    engine::Ref<PuzzleComponent> _puzzle;
    std::shared_ptr<DailyChallengesPrefs> _dailyChalengesPrefs;
    std::shared_ptr<DailyChallengeGiftsPrefs> _dailyChalengeGiftsPrefs;
    std::vector<int> _completedDays;
    // The played day whose pieces wait to fly in; its pieces stay hidden until then.
    std::optional<engine::DateTime> _arrivingDay;
    engine::Ref<PuzzlePopup> _puzzlePopup;
    engine::Ref<PuzzleCollectionPopup> _puzzleCollectionPopup;
    bool _bound = false;
    bool _leaving = false;
    engine::EventToken _menuToken = 0;
};

}  // namespace game
