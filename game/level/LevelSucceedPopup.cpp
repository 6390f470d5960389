/*
 * Drives the end screen of a won level: showing it lays out the texts, bar and buttons from _data,
 * then delayed tweens fill the chapter bar and scroll the groups. _hasReward is the gate shared by
 * the three ways to get the coins: the plain claim, a watched video and quitting the application
 * each pay only while it is true and clear it first. _executedRaised limits the event separately,
 * because a claim may pay before an ad and raise after it. Chapter rewards stay outside that gate
 * and are granted when the bar's step completes. _data has to be filled before the popup is shown.
 */
#include "game/level/LevelSucceedPopup.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/tween/Ease.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Debugger.h"
#include "framework/extensions/EnumExtension.h"
#include "game/app/SceneParameters.h"
#include "game/audio/GameAudioManager.h"
#include "game/config/Config.h"
#include "game/config/RemoteConfig.h"
#include "game/consumers/RewardedVideosConsumer.h"
#include "game/events/EventManager.h"
#include "game/level/FoundGroupsPopup.h"
#include "game/level/LevelPercentageService.h"
#include "game/menu/AppRating.h"
#include "game/popups/PopupService.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/RewardAttributes.h"
#include "game/rewards/RewardComponent.h"
#include "game/services/ads/ApplovinManager.h"

namespace game {
namespace {

constexpr double ChapterDelay = 0.8;
constexpr double ScrollDelay = 0.6;

std::string Fraction(int value, int max) {
    return std::to_string(value) + "/" + std::to_string(max);
}

// "d MMMM" in the game's one language, upper-cased.
std::string DateTitle(const engine::DateTime& date) {
    static constexpr const char* Months[] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
    // A month outside 1 to 12 is clamped into the table, so 0 reads as January instead of indexing
    // before it.
    std::string month = Months[std::clamp(date.Month(), 1, 12) - 1];
    // The lambda takes unsigned char because std::toupper is undefined for negative char values.
    std::transform(month.begin(), month.end(), month.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return std::to_string(date.Day()) + " " + month;
}

}  // namespace

LevelSucceedPopup::RewardList LevelSucceedPopup::GetChapterRewards(int levelNo) {
    // An absent or empty remote rule table gives way to the one in Config. The bundles give way
    // only when absent, so an empty remote bundle table is used as it is and ends in the
    // missing-bundle warning.
    const auto remoteRules = RemoteConfig::ChapterRules();
    const std::map<int, std::string>& rules =
        remoteRules && !remoteRules->empty() ? *remoteRules : Config::ChapterRules1();
    const auto remoteBundles = RemoteConfig::ChapterBundlesNew();
    const std::map<std::string, ChapterBundleJsonData>& bundles =
        remoteBundles ? *remoteBundles : Config::ChapterBundlesNew1();
    if (rules.empty()) return {};

    // Positions without a rule of their own take the rule under 0.
    const int cycle = rules.rbegin()->first;
    // The map is ordered, so its last key is the length of the cycle. With a last key of 10, level
    // 23 gives 22 % 10 + 1 = 3. Adding the cycle before the second % keeps low numbers in range:
    // level 0 gives -1, then 9, then position 10. A table holding only key 0 skips the arithmetic
    // and serves all levels with that rule.
    const int k = cycle > 0 ? ((levelNo - 1) % cycle + cycle) % cycle + 1 : 0;
    auto rule = rules.find(k);
    if (rule == rules.end()) rule = rules.find(0);
    if (rule == rules.end()) return {};
    const std::string& name = rule->second;
    const auto bundle = bundles.find(name);
    if (bundle == bundles.end()) {
        framework::Debugger::LogWarning("Chapter bundle '" + name + "' is missing: no chapter reward");
        return {};
    }
    RewardList rewards;
    for (const RawJson& raw : bundle->second.Rewards) {
        try {
            // Each entry is read on its own, so an unreadable one costs only itself and the others
            // are still returned. Null results are dropped here, which lets the callers
            // dereference the list without a check.
            if (auto reward = Reward::JsonFamily().Read(raw.value)) rewards.push_back(std::move(reward));
        } catch (const std::exception& error) {
            framework::Debugger::LogWarning("A reward of chapter bundle '" + name +
                                            "' is unreadable: " + error.what());
        }
    }
    return rewards;
}

void LevelSucceedPopup::Awake() {
    BasePopup::Awake();
    if (_coinButton) _coinButton->Click.Subscribe([this](UIButton&) { Claim(); }, *this);
    if (_coinButton2x) _coinButton2x->Click.Subscribe([this](UIButton&) { Claim2x(); }, *this);
    if (_chestButton) _chestButton->Click.Subscribe([this](UIButton&) { ChestButton_Click(); }, *this);
}

// The object is made once and kept, so the amount printed on the button and the amount paid later
// by Claim or OnApplicationQuit are the same even if the remote value changes in between.
std::shared_ptr<CoinReward> LevelSucceedPopup::CoinRewardOnce() {
    if (!_coinReward) {
        _coinReward = std::make_shared<CoinReward>();
        _coinReward->Amount = RemoteConfig::GetGameConfig("end_of_game_coin");
        _coinReward->Reason = "end_of_game";
    }
    return _coinReward;
}

std::shared_ptr<CoinReward> LevelSucceedPopup::Coin2xRewardOnce() {
    if (!_coin2xReward) {
        _coin2xReward = std::make_shared<CoinReward>();
        // The double reward replaces the plain one, it does not add to it: with 25 configured, the
        // plain claim pays 25 and this one 50 in total.
        _coin2xReward->Amount = 2 * RemoteConfig::GetGameConfig("end_of_game_coin");
        _coin2xReward->Reason = "multiply_coin";
    }
    return _coin2xReward;
}

void LevelSucceedPopup::OnShow() {
    BasePopup::OnShow();
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySuccess();
    BuildEndScreen();
    ShowEventRewards();
}

// Only displays: no reward is executed here. The attribute on the reward's type supplies the view,
// so a type without one is left out.
void LevelSucceedPopup::ShowEventRewards() {
    EventManager* events = EventManager::Instance();
    if (!events || !_rewardsContainer) return;
    for (const std::shared_ptr<Reward>& reward : events->GetGainedRewards()) {
        if (!reward) continue;
        const auto* look =
            framework::EnumExtension::GetCustomAttribute<EnumToLevelEndRewardAttribute>(reward->Type());
        if (!look) continue;
        auto* view = look->GetComponent<RewardComponent>(_rewardsContainer.Get());
        if (!view) continue;
        view->Initialize(reward);
        view->EnabledText(true);
    }
}

void LevelSucceedPopup::BuildEndScreen() {
    // Both flags start afresh with each showing, so a popup that is shown again can pay and raise
    // Executed again.
    _hasReward = true;
    _executedRaised = false;
    // The mode is read from SceneParameters, not from _data.IsDailyGame. The title below
    // dereferences selectedDate on the strength of this flag, so the two must keep the same
    // source.
    _isDailyGame = SceneParameters::selectedDate.has_value();
    SetClaimable(true);

    if (_foundGroups) {
        if (auto* found = PopupService::GetPopup<FoundGroupsPopup>()) {
            for (WinPanel* panel : found->Panels()) {
                // A panel stretches over its slot; out of it, it keeps the slot's size.
                engine::RectTransform& rect = panel->GetRectTransform();
                // The size has to be read before the parent and anchors change. With both anchors
                // on one point, the size delta set below is the full size.
                const engine::Vector2 size = rect.Size();
                panel->GetGameObject().SetParent(_foundGroups.Get(), true);
                rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rect.SetSizeDelta(size);
                rect.SetLocalScale({1, 1, 1});
            }
        }
    }

    if (_coinButton2x)
        _coinButton2x->GetGameObject().SetActive(_data.Level >=
                                                 RemoteConfig::GetGameConfig("get2x_start_level"));

    // Counts the chapter's levels before this one, as the bar starts from the old state: level 1
    // gives 0, level 7 gives 6, level 8 gives 0 again. AdvanceChapter repeats the formula and adds
    // the step.
    const int chapter = ((_data.Level - 1) % GiftPerLevel + GiftPerLevel) % GiftPerLevel;
    if (_chapterSlider) {
        _chapterSlider->SetRange(0, static_cast<float>(GiftPerLevel));
        _chapterSlider->SetValue(static_cast<float>(chapter));
    }
    if (_chapterText) _chapterText->SetText(Fraction(chapter, GiftPerLevel));

    if (_levelCompletedText)
        _levelCompletedText->SetText(_isDailyGame ? DateTitle(*SceneParameters::selectedDate) + " Completed"
                                                  : "Level " + std::to_string(_data.Level) + " Completed");

    const int coins = CoinRewardOnce()->Amount;
    if (_claimCoinText) _claimCoinText->SetText("GET " + std::to_string(coins));
    if (_claim2xCoinText) _claim2xCoinText->SetText("GET " + std::to_string(Coin2xRewardOnce()->Amount));
    if (_coinText) _coinText->SetText(std::to_string(coins));

    const bool hard = _data.Difficulty == Difficulty::HARD && !_isDailyGame;
    // Runs after the panels have moved here and taken their fixed size, since the first panel's
    // height stands for all of them.
    if (auto* found = _foundGroups ? PopupService::GetPopup<FoundGroupsPopup>() : nullptr) {
        if (!found->Panels().empty())
            FitGroupsToWholePanels(found->Panels().front()->GetRectTransform().Size().y, hard);
    }
    if (_hardLevelCompletedText) {
        _hardLevelCompletedText->SetText(
            hard ? "You are better than\n" +
                       LevelPercentageService::Format(
                           LevelPercentageService::GetSuccessPercentage(_data.Level - 1)) +
                       "% of players"
                 : "");
    }

    if (_isDailyGame) {
        // A daily puzzle has no chapter: its bar, count, caption and chest all go.
        if (_chapterSlider) _chapterSlider->GetGameObject().SetActive(false);
        if (_chapterText) _chapterText->GetGameObject().SetActive(false);
        if (_chapterLabel) _chapterLabel->SetActive(false);
        if (_chestButton) _chestButton->GetGameObject().SetActive(false);
    } else {
        // Only numbered levels get this call, so a daily puzzle reaches neither the chapter reward
        // nor the rating prompt.
        engine::tween::DelayedCall(
            ChapterDelay, [this] { AdvanceChapter(); }, true)
            .SetLink(*this);
    }

    if (_scrollRect) {
        engine::tween::DelayedCall(
            ScrollDelay,
            [this] {
                if (!_scrollRect) return;
                // The tween's lambdas hold their own Ref and test it at each step, so they do not
                // depend on the popup's member. If the scroll view is gone, the getter reports the
                // end value 1.
                engine::Ref<engine::ui::ScrollRect> scroll = _scrollRect;
                scroll->SetVerticalNormalizedPosition(0);
                engine::tween::To([scroll] { return scroll ? scroll->VerticalNormalizedPosition() : 1.0f; },
                                  [scroll](float value) {
                                      if (scroll) scroll->SetVerticalNormalizedPosition(value);
                                  },
                                  1.0f, 1.0)
                    .SetEase(engine::tween::Ease::OutQuad)
                    .SetIgnoreTimeScale(true)
                    .SetLink(*scroll);
            },
            true)
            .SetLink(*this);
    }
}

// A panel cut in half at the viewport's edge reads as a broken list: the viewport keeps its top edge and
// takes as many whole panels as its room holds; a hard level's line goes right under it.
void LevelSucceedPopup::FitGroupsToWholePanels(float panelHeight, bool hardLine) {
    engine::RectTransform* viewport = _scrollRect ? _scrollRect->Viewport() : nullptr;
    if (!viewport || panelHeight <= 0) return;
    // Remembered on the first call only, because the viewport is resized below. Measuring it again
    // on a later showing would take the reduced height as the full room, and the list could shrink
    // each time.
    if (_groupsRoom <= 0) _groupsRoom = viewport->SizeDelta().y;
    engine::RectTransform* line = _hardLevelCompletedText ? &_hardLevelCompletedText->GetGameObject().Transform() : nullptr;
    // A hard level's line takes its height from the room before the panels are counted.
    const float lineHeight = hardLine && line ? line->SizeDelta().y : 0;
    const float room = _groupsRoom - lineHeight;
    const auto* layout = _foundGroups ? _foundGroups->GetComponent<engine::ui::VerticalLayoutGroup>() : nullptr;
    const float spacing = layout ? layout->Spacing() : 0;
    // n panels need n heights and n - 1 gaps, so adding one gap to the room makes the division
    // exact. With room 500, height 150 and spacing 10, 510 / 160 gives 3 panels and a height of 3
    // * 150 + 2 * 10 = 470. At least one panel is kept; if even that is taller than the room, the
    // height is cut to the room.
    const int whole = std::max(1, static_cast<int>((room + spacing) / (panelHeight + spacing)));
    const float height = std::min(room, whole * panelHeight + (whole - 1) * spacing);
    const engine::Vector2 at = viewport->AnchoredPosition();
    // Positions are taken as centres, so the top is half a height above. At y 0 with height 500
    // the top is 250; shrinking to 470 moves the centre to 15, and 15 + 235 is 250 again.
    const float topEdge = at.y + viewport->SizeDelta().y / 2;
    viewport->SetSizeDelta({viewport->SizeDelta().x, height});
    viewport->SetAnchoredPosition({at.x, topEdge - height / 2});
    if (line) line->SetAnchoredPosition({line->AnchoredPosition().x, topEdge - height - line->SizeDelta().y / 2});
}

void LevelSucceedPopup::AdvanceChapter() {
    // from runs from 0 to 6 and to from 1 to 7. The target is not wrapped to 0, as ChapterAdvanced
    // recognises a full chapter by the value 7.
    const int from = ((_data.Level - 1) % GiftPerLevel + GiftPerLevel) % GiftPerLevel;
    const int to = from + 1;
    // Without a bar there is no tween to complete, so the step is finished at once and the reward
    // is still granted.
    if (!_chapterSlider) {
        ChapterAdvanced(to);
        return;
    }
    engine::Ref<engine::ui::Slider> slider = _chapterSlider;
    slider->SetValue(static_cast<float>(from));
    // The new count, the reward and the rating prompt hang on this tween's completion, so they
    // come after the bar has filled.
    engine::tween::To([slider] { return slider ? slider->Value() : 0.0f; },
                      [slider](float value) {
                          if (slider) slider->SetValue(value);
                      },
                      static_cast<float>(to), 1.0)
        .SetIgnoreTimeScale(true)
        .SetLink(*this)
        .OnComplete([this, to] { ChapterAdvanced(to); });
}

void LevelSucceedPopup::ChapterAdvanced(int to) {
    if (_chapterText) _chapterText->SetText(Fraction(to, GiftPerLevel));
    // Reached at levels 7, 14, 21 and so on. The level number itself is passed, not the chapter's,
    // because the rules are looked up by level position.
    if (to == GiftPerLevel)
        ExecuteChapterRewards(GetChapterRewards(_data.Level), "Chapter Completed!", "chapter_complete");
    // Neither 5 nor 15 is a multiple of seven, so the rating prompt does not meet a chapter
    // reward.
    if (_data.Level == 5 || _data.Level == 15) {
        if (AppRating* rating = AppRating::Instance()) rating->RateAndReview();
    }
}

void LevelSucceedPopup::ExecuteChapterRewards(const RewardList& rewards, const std::string& title,
                                              const std::string& reason) {
    // The level and reason are set before Execute so that they are in place when the reward is
    // granted. All rewards are granted before the callback shows them, so an unset callback costs
    // the player nothing.
    for (const auto& reward : rewards) {
        if (!_isDailyGame) reward->Props()["level"] = _data.Level;
        reward->Reason = reason;
        reward->Execute(true);
    }
    if (showChapterRewards) showChapterRewards(rewards, title);
}

void LevelSucceedPopup::ChestButton_Click() {
    if (!_bubble) return;
    // Rounds up to the level that ends the current chapter: level 9 gives 7 * 2 = 14, while level
    // 7 stays at 7. The cast matters, since integer division would round down before ceil sees the
    // value.
    const int chapterEnd =
        GiftPerLevel * static_cast<int>(std::ceil(_data.Level / static_cast<double>(GiftPerLevel)));
    std::string lines;
    // These rewards are built anew for their names and amounts only and are never executed here.
    for (const auto& reward : GetChapterRewards(chapterEnd)) {
        if (!lines.empty()) lines += "\n";
        lines += reward->GetFormatedAmount() + " " + reward->GetName();
    }
    if (_bubbleText) _bubbleText->SetText(lines);
    // The button toggles, so a second press closes the bubble.
    _bubble->SetActive(!_bubble->ActiveSelf());
}

void LevelSucceedPopup::OnHide() {
    BasePopup::OnHide();
    // Closed here so that the next showing does not open with the old chapter's bubble.
    if (_bubble) _bubble->SetActive(false);
}

void LevelSucceedPopup::SetClaimable(bool claimable) {
    if (_coinButton) _coinButton->SetInteractable(claimable);
    if (_coinButton2x) _coinButton2x->SetInteractable(claimable);
}

void LevelSucceedPopup::RaiseExecuted(std::shared_ptr<Reward> reward) {
    if (_executedRaised) return;
    // Set before raising, so a handler that leads back here cannot raise the event a second time.
    _executedRaised = true;
    Executed.Raise(*this, std::move(reward));
}

void LevelSucceedPopup::Claim() {
    if (!_hasReward) return;
    // Cleared before anything is paid: a second press, a late video result or a quit during the
    // interstitial then finds nothing left to pay.
    _hasReward = false;
    SetClaimable(false);
    auto reward = CoinRewardOnce();
    if (!_isDailyGame) reward->Props()["level"] = _data.Level;
    reward->Execute(true);

    ApplovinManager* ads = ApplovinManager::Instance();
    // The coins are already paid here; the ad delays only Executed. Without a manager, or with the
    // setting at anything but 1, the event is raised at once.
    if (RemoteConfig::GetGameConfig("show_interstitial_end_game") != 1 || !ads) {
        RaiseExecuted(reward);
        return;
    }
    // The ad may finish after the popup is gone, so the callback holds a Ref and tests it instead
    // of using this.
    engine::Ref<LevelSucceedPopup> self(this);
    ads->ShowInterstitialAd(AdCallback([self, reward] {
                                if (self) self->RaiseExecuted(reward);
                            }),
                            true, InterstitialSource::Default);
}

void LevelSucceedPopup::Claim2x() {
    if (!_hasReward) return;
    // Only the buttons are locked while the video runs. _hasReward stays true, so quitting in the
    // middle still pays the plain amount, and a video that fails can hand the claims back.
    SetClaimable(false);
    _adConsumer = std::make_shared<RewardedVideosConsumer>();
    _adConsumer->Reason = "multiply";
    if (!_isDailyGame) _adConsumer->Props()["level"] = _data.Level;
    engine::Ref<LevelSucceedPopup> self(this);
    // Removes the listener of an earlier attempt first, since there is room for one token only and
    // overwriting it would leave the old subscription without a handle.
    StopListeningForDroppedAd();
    if (ApplovinManager* ads = ApplovinManager::Instance()) {
        _adDroppedToken = ads->RewardedAdDropped.Subscribe(
            [self] {
                if (!self) return;
                self->StopListeningForDroppedAd();
                if (self->_hasReward) self->SetClaimable(true);
            },
            *this);
    }
    _adConsumer->Execute(
        [self](bool) {
            // Checked again because the plain amount may have been paid by a quit while the video
            // was running.
            if (!self || !self->_hasReward) return;
            self->StopListeningForDroppedAd();
            self->_hasReward = false;
            auto reward = self->Coin2xRewardOnce();
            if (!self->_isDailyGame) reward->Props()["level"] = self->_data.Level;
            reward->Execute(true);
            self->RaiseExecuted(reward);
        },
        [self] {
            // Nothing was paid on this path, so both claims open again and the player can retry or
            // take the plain coins.
            if (self && self->_hasReward) self->SetClaimable(true);
        });
}

void LevelSucceedPopup::StopListeningForDroppedAd() {
    // Token 0 stands for no subscription, which makes repeated calls harmless.
    if (_adDroppedToken == 0) return;
    if (ApplovinManager* ads = ApplovinManager::Instance())
        ads->RewardedAdDropped.Unsubscribe(_adDroppedToken);
    _adDroppedToken = 0;
}

// Pays the plain coins when the player quits without claiming, or during the video of a double
// claim. Executed is not raised on this path.
void LevelSucceedPopup::OnApplicationQuit() {
    BasePopup::OnApplicationQuit();
    if (!_hasReward) return;
    _hasReward = false;
    auto reward = CoinRewardOnce();
    if (!_isDailyGame) reward->Props()["level"] = _data.Level;
    reward->Execute(false);
}

}  // namespace game
