#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/events/BaseGameEventData.h"
#include "game/events/EventManager.h"
#include "game/events/commands/GameEventQueueCommand.h"
#include "game/events/ui/EventPopup.h"
#include "game/popups/PopupService.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/Reward.h"
#include "game/scenes/EventTemplates.h"
#include "game/startup/DeviceStore.h"
#include "tests/game/events/EventManagerFixture.h"

namespace events_testing {

// A reward that counts its grant in the device store and lands only when the test lets it.
class GrantReward : public game::Reward {
public:
    explicit GrantReward(std::string key) : key(std::move(key)) {}
    game::RewardType Type() const override { return game::RewardType::Coin; }
    void SendAnalytics() override {}
    int Count() const override { return 1; }
    void OnMove(CollectableType, engine::Vector3, MoveCallback callback) override {
        if (landAtOnce) callback(*this);
        else waiting.push_back(std::move(callback));
    }
    void Land() {
        auto callbacks = std::move(waiting);
        for (auto& callback : callbacks) callback(*this);
    }

    std::string key;
    bool fail = false;
    bool landAtOnce = true;
    std::vector<MoveCallback> waiting;

protected:
    void OnExecuted(bool) override {
        if (fail) throw std::runtime_error("the grant broke off");
        game::DeviceStore::Keys().SetInt(key, game::DeviceStore::Keys().GetInt(key) + 1);
    }
};

// A kind that marks each won reward claimed in its saved state and owes the rewards it holds.
class ClaimingEvent : public TestEvent {
public:
    std::vector<std::shared_ptr<game::Reward>> ClaimAndUpdateRemainingRewards() override {
        ++claims;
        const std::vector<int> marks = Data()->GetRewards(game::BaseGameEventData::RewardsKey);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (marks[i] == static_cast<int>(game::EventProgressState::Win))
                Data()->UpdateReward(static_cast<int>(i), game::EventProgressState::Claim);
        }
        Data()->UpdateData();
        return rewards;
    }
    std::vector<std::shared_ptr<game::Reward>> rewards;
};

// The manager's menu: the transition manager, the event popup among the popups, and the looks.
class EventPagesFixture : public EventManagerFixture {
protected:
    void SetUp() override {
        EventManagerFixture::SetUp();
        game::DeviceStore::Install(store);
        Manager();
        popups = engine::GameObject::Create("Popups", canvas);
        popups->Transform().Stretch();
        popup = game::BuildEventPopup(popups);
        game::PopupService::Initialize();
        Frame();
    }

    game::BaseEventPopupItem* Page() const { return popup->PopupItem(); }
    static std::vector<std::shared_ptr<game::QueueCommand>> Layer0() { return game::QueueCommandExecutor::GetItems(0); }
    static std::string Label(const game::BaseEventPopupItem& page) {
        return page.buttonText ? page.buttonText->GetText() : std::string();
    }
    // A tap as the player makes it: nothing happens on a button that takes none.
    static void Tap(game::UIButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Interactable() && button->GetGameObject().ActiveInHierarchy())
            << button->GetGameObject().Path() << " takes no tap";
        button->Click.Raise(*button);
    }
    game::EventButton* MenuButton() const {
        auto buttons = place->GetComponentsInChildren<game::EventButton>();
        return buttons.empty() ? nullptr : buttons.front();
    }

    engine::GameObject* popups = nullptr;
    game::EventPopup* popup = nullptr;
};

}  // namespace events_testing
