/*
 * Runs the daily page: a month's calendar, its gift thresholds and a picture whose pieces stand
 * for won days. Initialize loads the cached records and PrepareCalendar draws the month. A tapped
 * day becomes _selectedDate, which OnPlay starts or first unlocks, and StartGame passes it to the
 * level through SceneParameters. RecordWin stores a win and its gift together; CollectRewards
 * later shows the new pieces and then the pending gifts.
 */
#include "game/daily/DailyManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/i18n/Culture.h"
#include "engine/i18n/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"
#include "game/app/App.h"
#include "game/app/SceneParameters.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/config/Config.h"
#include "game/config/RemoteConfig.h"
#include "game/consumers/RewardedVideosConsumer.h"
#include "game/daily/DailyChallengeGiftsPrefs.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "game/daily/DailyPendingGifts.h"
#include "game/daily/PuzzleCollectionPopup.h"
#include "game/daily/PuzzleComponent.h"
#include "game/daily/PuzzleLoader.h"
#include "game/daily/PuzzlePopup.h"
#include "game/lives/LifeButton.h"
#include "game/menu/Menu.h"
#include "game/player/User.h"
#include "game/popups/PopupService.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/queue/PurchasePopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/PuzzlePieceReward.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/startup/DeviceStore.h"
#include "game/ui/ShakeComponent.h"
#include "game/ui/Transitions.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using framework::Debugger;

constexpr float BubbleItemWidth = 90;

// The year counts too, so the same month a year earlier does not match.
bool SameMonth(engine::DateTime a, engine::DateTime b) {
    return a.Year() == b.Year() && a.Month() == b.Month();
}

engine::DateTime FirstOfMonth(engine::DateTime date) {
    return engine::DateTime(date.Year(), date.Month(), 1);
}

// The same day number in the month so many months away, held to that month's length.
engine::DateTime AddMonths(engine::DateTime date, int months) {
    // Counts in whole months so that years roll over. 31 December 2024 plus 2 gives 24301: year
    // 2025, remainder 1, so February, and the day is cut to 28.
    const int index = date.Year() * 12 + (date.Month() - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    return engine::DateTime(year, month, std::min(date.Day(), engine::DateTime::DaysInMonth(year, month)));
}

engine::i18n::Culture LanguageCulture() {
    auto* localization = engine::Engine::Current().FindSystem<engine::i18n::Localization>();
    if (!localization) return engine::i18n::Culture::Default();
    // The chosen language decides the month's name; the current culture serves only when its code
    // names no known culture.
    if (auto culture = engine::i18n::Culture::TryFromName(localization->LanguageCode())) return *culture;
    return localization->CurrentCulture();
}

}  // namespace

engine::DateTime DailyManager::Today() {
    const engine::DateTime now = engine::WallClock::Now();
    // Drops the time of day, so that comparing with a cell's date compares days.
    return engine::DateTime(now.Year(), now.Month(), now.Day());
}

CalendarDay* DailyManager::Day(int day) const {
    // Days count from 1 and the list from 0; a day outside the built month gives null.
    if (day < 1 || day > static_cast<int>(_calendarDays.size())) return nullptr;
    return _calendarDays[static_cast<std::size_t>(day - 1)].Get();
}

void DailyManager::Initialize() {
    _dailyChalengesPrefs = framework::CacheSystem::Read<DailyChallengesPrefs>();
    _dailyChalengeGiftsPrefs = framework::CacheSystem::Read<DailyChallengeGiftsPrefs>();
    // A date left by StartGame reopens the page on that day's month.
    _currentDate = SceneParameters::selectedDate.value_or(Today());
    // Kept apart from SceneParameters, whose copy CollectRewards clears before the pieces have
    // been shown.
    _arrivingDay = SceneParameters::selectedDate;
    if (dailyPriceText) {
        const auto prices = RemoteConfig::BoosterPrices();
        // Without prices this is a default iterator, which must not be compared; the next line
        // therefore tests prices first.
        const auto price = prices ? prices->find("daily") : decltype(prices->end()){};
        if (prices && price != prices->end()) {
            dailyPriceText->SetText(std::to_string(price->second));
        } else {
            Debugger::LogWarning("DailyManager: there is no \"daily\" price; the unlock shows none");
            dailyPriceText->SetText("");
        }
    }
    Bind();
    // The tab may have been activated before this page listened.
    SetLocked();
    PrepareCalendar();
}

void DailyManager::Bind() {
    // A second Initialize keeps the first subscriptions, so one tap does not run its handler
    // twice.
    if (_bound) return;
    _bound = true;
    if (playButton) playButton->Click.Subscribe([this](UIButton&) { OnPlay(); }, *this);
    if (zoomButton) zoomButton->Click.Subscribe([this](UIButton&) { OnZoom(); }, *this);
    if (collectionButton) collectionButton->Click.Subscribe([this](UIButton&) { OnCollection(); }, *this);
    if (dailyMenu)
        _menuToken = dailyMenu->Activated.Subscribe([this](Menu&, bool) { SetLocked(); }, *this);
    for (const engine::Ref<DailyGift>& gift : allGifts) {
        if (gift) gift->Click.Subscribe([this](UIButton& button) { OnGift(button); }, *this);
    }
}

void DailyManager::SetLocked() {
    if (!locked) return;
    // Stays 0 when the setting cannot be read, which locks nobody from level 0 up. With a setting
    // of 10, level 9 is locked and level 10 is not.
    int unlock = 0;
    try {
        unlock = RemoteConfig::GetGameConfig("daily_unlock_level");
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("DailyManager: ") + error.what() + "; the daily page stays open");
    }
    locked->SetActive(User::GetLevel() < unlock);
}

// The order matters: UpdateGifts fills _completedDays, which ShowPuzzle then uses to turn on the
// pieces.
void DailyManager::PrepareCalendar() {
    BuildCalendar();
    UpdateGifts();
    ShowPuzzle();
}

void DailyManager::ClearCalendar() {
    for (std::size_t i = 0; i < _calendarDays.size(); ++i) {
        CalendarDay* cell = _calendarDays[i].Get();
        if (!cell) continue;
        // The two lists grow together in BuildCalendar, so index i is the token of cell i. Adding
        // to one without the other would unsubscribe the wrong handler.
        cell->Selected.Unsubscribe(_dayTokens[i]);
        engine::Destroy(&cell->GetGameObject());
    }
    for (const auto& holder : _placeHolders) {
        if (holder) engine::Destroy(holder.Get());
    }
    _calendarDays.clear();
    _dayTokens.clear();
    _placeHolders.clear();
}

void DailyManager::BuildCalendar() {
    ClearCalendar();
    const engine::i18n::Culture culture = LanguageCulture();
    if (monthName) monthName->SetText(culture.ToUpper(culture.MonthName(_currentDate.Month())));
    if (!calendarTransform) {
        Debugger::LogError("DailyManager: the page has no calendar");
        return;
    }
    engine::GameObject& parent = calendarTransform->GetGameObject();
    const engine::DateTime first = FirstOfMonth(_currentDate);
    // The grid's week starts on Monday, so Sunday has to be 7. A month that begins on a Sunday
    // then gets six placeholders before its first day, and one that begins on a Monday gets none.
    const int weekday = first.DayOfWeek() == engine::DayOfWeek::Sunday ? 7 : static_cast<int>(first.DayOfWeek());
    for (int i = 1; i < weekday; ++i) {
        engine::GameObject* holder = engine::GameObject::Create("placeHolder", &parent);
        _placeHolders.emplace_back(holder);
    }
    const engine::DateTime today = Today();
    const int days = engine::DateTime::DaysInMonth(first.Year(), first.Month());
    for (int day = 1; day <= days; ++day) {
        // Without a template no day can be built, so the loop ends instead of failing for each
        // day.
        if (!dayTemplate.IsValid()) break;
        auto* cell = engine::Instantiate<CalendarDay>(dayTemplate, &parent);
        if (!cell) continue;
        cell->GetGameObject().SetName("Day" + std::to_string(day));
        const engine::DateTime date(first.Year(), first.Month(), day);
        cell->SetDay(date, _dailyChalengesPrefs->GetData(date));
        // Subscribed before today's cell is selected below, so that the selection reaches
        // OnDaySelected and sets _selectedDate and the play button.
        _dayTokens.push_back(cell->Selected.Subscribe([this](CalendarDay& selected) { OnDaySelected(selected); }, *this));
        _calendarDays.emplace_back(cell);
        if (date == today) cell->SelectDay();
    }
    UpdateArrows();
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*calendarTransform);
}

void DailyManager::UpdateArrows() {
    bool back = true;
    bool next = true;
    if (User::IsTester()) {
        if (playButton) playButton->SetInteractable(true);
    } else {
        const engine::DateTime today = Today();
        // Players can look back two months. With today in March, the back arrow goes in January
        // and the next arrow goes in March, while February shows both. Testers have no such
        // limits.
        const engine::DateTime earliest = AddMonths(FirstOfMonth(today), -2);
        if (FirstOfMonth(_currentDate) <= earliest) {
            back = false;
        } else if (SameMonth(_currentDate, today)) {
            next = false;
        } else if (playButton) {
            // The month in between has no cell for today to preselect, so play waits until a
            // tapped day lets UpdatePlay decide.
            playButton->SetInteractable(false);
        }
    }
    if (backButton) backButton->SetActive(back);
    if (nextButton) nextButton->SetActive(next);
}

void DailyManager::UpdateGifts() {
    const std::vector<int> thresholds = GetDailyGiftDays(_currentDate);
    // The last threshold is the length of the month, so the slider is full only when every day is
    // won.
    const int total = thresholds.back();
    _completedDays = GetCompletedDays(_dailyChalengesPrefs->Get(_currentDate));
    // Counted before the arriving day is removed below. With five wins, one of them arriving, the
    // slider shows 5 while _completedDays keeps four for ShowPuzzle.
    const int won = static_cast<int>(_completedDays.size());
    // The day just won keeps its pieces hidden until they fly in; it counts all the same.
    if (_arrivingDay && SameMonth(*_arrivingDay, _currentDate)) std::erase(_completedDays, _arrivingDay->Day());
    if (slider) PrepareSlider(*slider, total, won);
    if (endOfMonthGiftText) endOfMonthGiftText->SetText(engine::i18n::Localization::ReplaceTokens("{0} Wins", {{"0", std::to_string(total)}}));
    // Buttons and thresholds are matched by position, so the order of allGifts in the scene
    // decides which gift each button shows.
    for (std::size_t i = 0; i < allGifts.size() && i < thresholds.size(); ++i) {
        if (!allGifts[i]) continue;
        // The gift record stores the threshold where the daily record stores the day, so 15 here
        // means fifteen wins and not the 15th.
        const DailyChallengeData gift = _dailyChalengeGiftsPrefs->GetData(_currentDate, thresholds[i]);
        allGifts[i]->GetGameObject().SetActive(gift.State != DailyChallengeState::Completed);
    }
}

void DailyManager::ShowPuzzle() {
    // Only hidden, not destroyed: the picture stays in _puzzles and is shown again when the player
    // returns to its month.
    if (_puzzle) _puzzle->GetGameObject().SetActive(false);
    _puzzle.Reset();
    const PuzzleLoader::Entry month = PuzzleLoader::Get(_currentDate);
    // Nothing to enlarge in a month without a picture.
    if (zoomButton) zoomButton->SetInteractable(month != nullptr);
    if (!month) return;
    auto found = _puzzles.find(month->Key);
    // An entry whose reference has become empty counts as missing, and the picture is built again.
    if (found != _puzzles.end() && found->second) {
        _puzzle = found->second;
        _puzzle->GetGameObject().SetActive(true);
    } else if (puzzleContainer) {
        PuzzleComponent* puzzle = PuzzleLoader::Instantiate(*month, puzzleContainer->GetGameObject());
        if (!puzzle) return;
        _puzzles[month->Key] = puzzle;
        _puzzle = puzzle;
    } else {
        return;
    }
    // Turns pieces on and none off, so a reused picture keeps its earlier pieces and gains those
    // won since.
    PreparePuzzlePieces(*_puzzle, _completedDays, month->Days);
}

void DailyManager::ChangeMonth(int months) {
    UIButton::PlaySound();
    // Shorter months can lower the day number for good: 31 January, 28 February, 28 March. The
    // calendar and the gifts use only the month and year.
    _currentDate = AddMonths(_currentDate, months);
    PrepareCalendar();
}

void DailyManager::NextMonth() {
    ChangeMonth(1);
}

void DailyManager::PreviousMonth() {
    ChangeMonth(-1);
}

void DailyManager::OnDaySelected(CalendarDay& day) {
    UIButton::PlaySound();
    // The cell has already marked itself selected. Without this return, a second tap on it would
    // reach the next line and deselect it.
    if (_selectedCell.Get() == &day) return;
    if (_selectedCell) _selectedCell->DeSelectDay();
    _selectedCell = &day;
    _selectedDate = day.Date();
    UpdatePlay();
    if (playButtonShake) playButtonShake->Execute();
}

void DailyManager::UpdatePlay() {
    if (!_selectedDate || !playButton) return;
    const DailyChallengeData record = _dailyChalengesPrefs->GetData(*_selectedDate);
    const engine::DateTime today = Today();
    // Won days and days still to come are open to testers only, and neither has a price to show.
    if (record.State == DailyChallengeState::Completed || *_selectedDate > today) {
        playButton->SetInteractable(User::IsTester());
        if (priceImage) priceImage->SetActive(false);
        return;
    }
    playButton->SetInteractable(true);
    // Only a past day that is not yet unlocked costs something. Today is free, and a Waiting day
    // has been unlocked before.
    if (priceImage) priceImage->SetActive(record.State != DailyChallengeState::Waiting && *_selectedDate != today);
}

void DailyManager::OnPlay() {
    if (!_selectedDate) return;
    if (lifeButton && lifeButton->OutOfLivesPopupShow()) return;
    const engine::DateTime date = *_selectedDate;
    // Today needs no unlocking; other days must be Waiting, or they go through Unlock first.
    if (_dailyChalengesPrefs->GetData(date).State == DailyChallengeState::Waiting || date == Today()) {
        StartGame();
        return;
    }
    Unlock(date);
}

void DailyManager::Unlock(engine::DateTime date) {
    if (User::IsTester()) {
        // Testers skip the ad, but the day gets the same Waiting mark as after a granted one.
        _dailyChalengesPrefs->Add(date, DailyChallengeState::Waiting);
        StartGame();
        return;
    }
    auto consumer = std::make_shared<RewardedVideosConsumer>();
    consumer->Reason = "daily_level";
    // Set before Execute, which sends these parameters with its event before the ad is shown.
    consumer->Props()["daily"] = AnalyticsManager::GetDateFormat(date);
    // The page may be gone by the time the ad ends, so the callback checks this reference instead
    // of trusting the bare pointer.
    engine::Ref<DailyManager> self(this);
    // The callback also holds consumer, because the ad handler keeps only a weak pointer and drops
    // the reward when nobody owns the consumer. No failure callback is given, so nothing happens
    // when no ad is ready.
    consumer->Execute([self, date, consumer](bool) {
        if (!self) return;
        // Saved before the level starts, so a player who leaves it does not need another ad for
        // this day.
        self->_dailyChalengesPrefs->Add(date, DailyChallengeState::Waiting);
        self->StartGame();
    });
}

void DailyManager::StartGame() {
    // _leaving stays set during the fade, so a second tap cannot start another load.
    if (_leaving || !_selectedDate) return;
    // After Unlock this runs only once the ad is over, when the check in OnPlay may be out of
    // date.
    if (lifeButton && lifeButton->OutOfLivesPopupShow()) return;
    SceneParameters::menu = 0;
    // Tells the level which day is played, and Initialize reads it again when the page next opens.
    SceneParameters::selectedDate = _selectedDate;
    _leaving = true;
    engine::Ref<DailyManager> self(this);
    Transitions::Fade().ChangeVisibility(true, false, {}, [self] {
        try {
            (void)engine::Engine::Current().Scenes().LoadSceneAsync(LevelScene);
        } catch (const std::exception& error) {
            Debugger::LogWarning(std::string("DailyManager: the level scene cannot be loaded (") + error.what() +
                                 "); the menu stays");
            // The page stays in use after a failed load, so play must work again; the next line
            // takes the fade away.
            if (self) self->_leaving = false;
            Transitions::Fade().ChangeVisibility(false, false, {}, {});
        }
    });
}

std::vector<std::shared_ptr<Reward>> DailyManager::GiftRewards(int index) {
    const auto remoteIds = RemoteConfig::DailyChapterBundles();
    // The remote list replaces the built-in one as a whole. ids may refer to what remoteIds holds,
    // so remoteIds has to stay in scope while ids is used.
    const std::vector<std::string>& ids = remoteIds ? *remoteIds : Config::DailyChapterBundles1();
    if (index < 0 || index >= static_cast<int>(ids.size())) {
        Debugger::LogError("DailyManager: there is no daily gift bundle " + std::to_string(index + 1));
        return {};
    }
    const std::string& id = ids[static_cast<std::size_t>(index)];
    const auto remoteBundles = RemoteConfig::ChapterBundlesNew();
    const auto& bundles = remoteBundles ? *remoteBundles : Config::ChapterBundlesNew1();
    const auto bundle = bundles.find(id);
    if (bundle == bundles.end()) {
        Debugger::LogError("DailyManager: the daily gift bundle \"" + id + "\" is missing");
        return {};
    }
    std::vector<std::shared_ptr<Reward>> rewards;
    for (const RawJson& raw : bundle->second.Rewards) {
        try {
            // Each reward is read on its own, so an unreadable one is logged and skipped while the
            // others are kept.
            if (auto reward = Reward::JsonFamily().Read(raw.value)) rewards.push_back(std::move(reward));
        } catch (const std::exception& error) {
            Debugger::LogWarning("DailyManager: a reward of the daily gift bundle \"" + id +
                                 "\" is unreadable: " + error.what());
        }
    }
    return rewards;
}

void DailyManager::OnGift(UIButton& button) {
    // The tapped button is found by identity, and its position in allGifts is the index of its
    // bundle.
    const auto found = std::find_if(allGifts.begin(), allGifts.end(),
                                    [&](const engine::Ref<DailyGift>& gift) { return gift.Get() == &button; });
    if (found == allGifts.end() || !bubble) return;
    const std::vector<std::shared_ptr<Reward>> rewards = GiftRewards(static_cast<int>(found - allGifts.begin()));
    if (rewards.empty()) return;
    bubble->Initialize(rewards, button.Transform().Position(), true, BubbleItemWidth);
    bubble->Show();
}

void DailyManager::OnZoom() {
    if (!_puzzle) return;
    if (!_puzzlePopup) _puzzlePopup = PopupService::GetPopup<PuzzlePopup>();
    if (!_puzzlePopup) return;
    // Repeated at every opening, because the popup is kept while the month, and with it the
    // picture, may have changed.
    _puzzlePopup->Initialize(*_puzzle);
    _puzzlePopup->Show(false);
}

void DailyManager::OnCollection() {
    if (!_puzzleCollectionPopup) {
        _puzzleCollectionPopup = PopupService::GetPopup<PuzzleCollectionPopup>();
        if (!_puzzleCollectionPopup) return;
        // Done only when the popup is first fetched; later openings reuse it as it is.
        _puzzleCollectionPopup->Initialize(*_dailyChalengesPrefs);
    }
    _puzzleCollectionPopup->Show(false);
}

std::vector<int> DailyManager::GetCompletedDays(const std::vector<DailyChallengeData>& records) {
    std::vector<int> days;
    for (const DailyChallengeData& record : records) {
        if (record.State == DailyChallengeState::Completed) days.push_back(record.Day);
    }
    return days;
}

std::vector<int> DailyManager::GetDailyGiftDays(engine::DateTime date) {
    // February 2025 gives 5, 15 and 28. The thresholds rise, and UpdateGifts relies on the last
    // one being the largest.
    return {5, 15, engine::DateTime::DaysInMonth(date.Year(), date.Month())};
}

void DailyManager::PrepareSlider(engine::ui::Slider& slider, int total, int won) {
    slider.SetRange(0, static_cast<float>(total));
    slider.SetValueWithoutNotify(static_cast<float>(won));
}

void DailyManager::PreparePuzzlePieces(PuzzleComponent& puzzle, const std::vector<int>& wonDays,
                                       const std::vector<std::vector<int>>& piecesByDay) {
    for (int day : wonDays) {
        // A won day beyond the picture's table has no pieces and is skipped.
        if (day < 1 || day > static_cast<int>(piecesByDay.size())) continue;
        // The table numbers its pieces from 1 and the picture from 0, so piece 7 activates index
        // 6.
        for (int piece : piecesByDay[static_cast<std::size_t>(day - 1)]) puzzle.ActivatePiece(piece - 1, true);
    }
}

std::vector<std::shared_ptr<Reward>> DailyManager::GetDailyRewards(const BaseDailyChallengesPrefs& records,
                                                                   engine::DateTime date) {
    const std::vector<int> thresholds = GetDailyGiftDays(date);
    // The new win must already be in records, since only an exact match earns a gift: the fifth
    // win gives index 0, the sixth gives nothing.
    const int won = static_cast<int>(GetCompletedDays(records.Get(date)).size());
    const auto threshold = std::find(thresholds.begin(), thresholds.end(), won);
    if (threshold == thresholds.end()) return {};
    const auto gifts = framework::CacheSystem::Read<DailyChallengeGiftsPrefs>();
    // Winning the same day again leaves the count unchanged, for example at 5, so without this
    // check the gift would be granted twice.
    if (gifts->GetData(date, won).State == DailyChallengeState::Completed) return {};
    const int index = static_cast<int>(threshold - thresholds.begin());
    // The threshold takes the day's place in the packed entry: fifteen wins are stored as 152.
    // UpdateGifts hides the button by this entry.
    gifts->Add(date, DailyChallengeState::Completed, won);
    AnalyticsManager::CustomEvent("daily_chest_" + std::to_string(index + 1),
                                  {{"month", std::to_string(date.Month())}, {"year", std::to_string(date.Year())}});
    std::vector<std::shared_ptr<Reward>> rewards = GiftRewards(index);
    for (const auto& reward : rewards) reward->Reason = "daily_chest_" + std::to_string(index + 1);
    return rewards;
}

std::vector<std::shared_ptr<Reward>> DailyManager::RecordWin(engine::DateTime date) {
    const auto days = framework::CacheSystem::Read<DailyChallengesPrefs>();
    const auto gifts = framework::CacheSystem::Read<DailyChallengeGiftsPrefs>();
    // Add changes the records in memory as well as in the store. The transaction covers only the
    // store, so these copies let the catch block put the memory back.
    const DailyChallengesPrefs daysBefore = *days;
    const DailyChallengeGiftsPrefs giftsBefore = *gifts;
    const std::shared_ptr<engine::KeyValueStore> store = DeviceStore::Shared();
    try {
        if (!store) throw std::runtime_error("there is no device store");
        // A kill between the day and its gift would skip the threshold for good: one commit.
        engine::KeyValueStore::Transaction transaction(*store, engine::StoreSync::Full);
        days->Add(date, DailyChallengeState::Completed);
        std::vector<std::shared_ptr<Reward>> rewards = GetDailyRewards(*days, date);
        if (!rewards.empty()) {
            // New gifts are added to those still waiting, so an earlier gift that was not shown
            // yet is kept.
            std::vector<std::shared_ptr<Reward>> pending = DailyPendingGifts::Get();
            pending.insert(pending.end(), rewards.begin(), rewards.end());
            DailyPendingGifts::Set(pending);
        }
        // A refused commit is turned into an exception, so that it restores the records in the
        // same way as any other failure. Callers then get no rewards.
        if (!transaction.Commit()) throw std::runtime_error("the store refused to save the win");
        return rewards;
    } catch (const std::exception& error) {
        *days = daysBefore;
        *gifts = giftsBefore;
        Debugger::LogError(std::string("DailyManager: the daily win of ") + AnalyticsManager::GetDateFormat(date) +
                           " was not saved (" + error.what() + ")");
        return {};
    }
}

void DailyManager::CollectRewards() {
    if (!SceneParameters::selectedDate) return;
    const engine::DateTime date = *SceneParameters::selectedDate;
    // Cleared at once, so a second call returns at the top and the win is not celebrated twice.
    SceneParameters::selectedDate.reset();
    // Input stays off until the popup has been shown. Every way out of this method has to lead to
    // EnabledEventSystem with the same key.
    App::DisabledEventSystem(CollectKey);
    std::vector<std::shared_ptr<Reward>> pieces;
    const PuzzleLoader::Entry month = PuzzleLoader::Get(date);
    PuzzleComponent* shown = _puzzle.Get();
    // Pieces can fly only into the picture on screen, so another month, or a day outside its
    // table, leaves the list empty.
    if (month && shown && SameMonth(date, _currentDate) && date.Day() <= static_cast<int>(month->Days.size())) {
        for (int piece : month->Days[static_cast<std::size_t>(date.Day() - 1)]) {
            auto reward = std::make_shared<PuzzlePieceReward>();
            // Stored counting from 0, so ShowPiece passes it on without subtracting again.
            reward->Piece = piece - 1;
            reward->Date = date;
            if (PuzzlePiece* target = shown->Piece(piece - 1)) reward->SetEnd(&target->Transform());
            pieces.push_back(std::move(reward));
        }
    }
    PurchaseCompletedPopup* popup = PopupService::GetPurchasePopup(pieces, YouWinTitle);
    if (!popup) {
        App::EnabledEventSystem(CollectKey);
        // Without a popup the pieces and gifts are still shown, only without the flight.
        FinishYouWin(date);
        return;
    }
    auto command = std::make_shared<PurchasePopupQueueCommand>(popup, 0);
    engine::Ref<DailyManager> self(this);
    engine::Ref<PurchaseCompletedPopup> summary(popup);
    // Shared, because the tokens are filled in after the handlers are built and are read later by
    // every copy of finish.
    const auto shownToken = std::make_shared<engine::EventToken>(0);
    const auto landedToken = std::make_shared<engine::EventToken>(0);
    *shownToken = popup->ShowCompleted().Subscribe([](IPopup&) { App::EnabledEventSystem(CollectKey); });
    *landedToken = popup->RewardCollectCompleted.Subscribe([self](PurchaseCompletedPopup&, Reward& reward) {
        if (self) self->ShowPiece(reward);
    });
    // One flag for both copies of finish: whichever of Completed and Canceled comes first does the
    // work, and the other returns.
    const auto done = std::make_shared<bool>(false);
    const auto finish = [self, summary, shownToken, landedToken, done, date](QueueCommand&) {
        if (*done) return;
        *done = true;
        if (summary) {
            summary->ShowCompleted().Unsubscribe(*shownToken);
            summary->RewardCollectCompleted.Unsubscribe(*landedToken);
        }
        // Needed here too, since a command cancelled before its popup appeared never ran the shown
        // handler.
        App::EnabledEventSystem(CollectKey);
        if (self) self->FinishYouWin(date);
    };
    // Before the queue's own handler, so the gift step takes the head of the layer.
    command->Completed.Subscribe(finish);
    command->Canceled.Subscribe(finish);
    QueueCommandExecutor::Add(command, 0);
}

void DailyManager::ShowPiece(Reward& reward) {
    auto* piece = dynamic_cast<PuzzlePieceReward*>(&reward);
    // Other kinds of reward are ignored, and so is a piece whose month is no longer on the page.
    if (!piece || !piece->Date || !_puzzle || !SameMonth(*piece->Date, _currentDate)) return;
    _puzzle->ActivatePiece(piece->Piece, true);
}

void DailyManager::FinishYouWin(engine::DateTime date) {
    // Whatever the flight did, every piece of the day ends up shown.
    if (_arrivingDay && *_arrivingDay == date) _arrivingDay.reset();
    if (SameMonth(date, _currentDate)) {
        // Runs after _arrivingDay is cleared above, so the new day now counts among the completed
        // ones, and the button of a gift it earned disappears.
        UpdateGifts();
        if (const PuzzleLoader::Entry month = PuzzleLoader::Get(date); month && _puzzle)
            PreparePuzzlePieces(*_puzzle, {date.Day()}, month->Days);
    }
    // Left until last, so the gifts follow the pieces.
    ShowGifts();
}

// Shows what DailyPendingGifts grants in a popup of its own and starts the queue itself.
void DailyManager::ShowGifts() {
    std::vector<std::shared_ptr<Reward>> granted = DailyPendingGifts::Grant();
    if (granted.empty()) return;
    PurchaseCompletedPopup* popup = PopupService::GetPurchasePopup(std::move(granted), GiftTitle);
    if (!popup) return;
    QueueCommandExecutor::Add(std::make_shared<PurchasePopupQueueCommand>(popup, 0), 0);
    QueueCommandExecutor::Begin();
}

void DailyManager::QueuePendingGifts() {
    std::vector<std::shared_ptr<Reward>> granted = DailyPendingGifts::Grant();
    if (granted.empty()) return;
    PurchaseCompletedPopup* popup = PopupService::GetPurchasePopup(std::move(granted), GiftTitle);
    // Only adds the popup; unlike ShowGifts, this does not call Begin.
    if (popup) QueueCommandExecutor::Add(std::make_shared<PurchasePopupQueueCommand>(popup, 0), 0);
}

void DailyManager::OnDestroy() {
    ClearCalendar();
    // Holds the pictures of all months visited, including the hidden ones, so each has to be
    // destroyed and not just the one shown.
    for (auto& [key, puzzle] : _puzzles) {
        if (puzzle) engine::Destroy(&puzzle->GetGameObject());
    }
    _puzzles.clear();
    _puzzle.Reset();
    if (dailyMenu && _menuToken) dailyMenu->Activated.Unsubscribe(_menuToken);
    BaseComponent::OnDestroy();
}

}  // namespace game
