/*
 * Shows an offer of several products, where one index ties together a product, its button and its
 * reward parent. The base Initialize calls the overridden InitializePurchaseButton, so the clicks
 * are wired before this class builds the reward views and gives the buttons their slices. One
 * frame later, the in-order layout may tick off the early positions and lock the later ones.
 */
#include "game/offers/ChooseOneOfferPopupItem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/rewards/RewardComponent.h"

namespace game {
namespace {

// A list that is too short or an empty slot is ignored, so a template may leave such images out.
void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, std::size_t i, bool active) {
    if (i < objects.size() && objects[i]) objects[i]->SetActive(active);
}

}  // namespace

// The shortest list decides: 4 products, 3 buttons and 5 parents give 3 positions, which keeps the
// indexing by position in range.
std::size_t ChooseOneOfferPopupItem::Positions(const ChooseOneOfferData& record) const {
    return std::min({record.Products.size(), buttons.size(), rewardParents.size()});
}

void ChooseOneOfferPopupItem::InitializePurchaseButton(const BaseOfferData& record) {
    BaseOfferPopupItem::InitializePurchaseButton(record);
    const auto* chooseOne = dynamic_cast<const ChooseOneOfferData*>(&record);
    if (!chooseOne) return;
    for (std::size_t i = 0; i < std::min(chooseOne->Products.size(), buttons.size()); ++i) {
        PurchasedButton* button = buttons[i].Get();
        if (!button) {
            // The placeholder keeps _buttonTokens in step with buttons; without it, OnDestroy
            // would pair later buttons with the wrong tokens.
            _buttonTokens.push_back(0);
            continue;
        }
        button->SetProductId(chooseOne->Products[i]);
        _buttonTokens.push_back(button->Click.Subscribe([this](UIButton&) { OnPurchaseButtonClick(); }, *this));
    }
}

void ChooseOneOfferPopupItem::Initialize(std::shared_ptr<BaseOfferData> record, int maxAvailable) {
    // The record is passed as a copy of the pointer, not moved, because it is read again below.
    BaseOfferPopupItem::Initialize(record, maxAvailable);
    if (const auto* chooseOne = dynamic_cast<const ChooseOneOfferData*>(record.get())) {
        const std::size_t positions = Positions(*chooseOne);
        if (positions < chooseOne->Products.size())
            framework::Debugger::LogWarning("ChooseOneOfferPopupItem: the template holds " + std::to_string(positions) +
                                            " of the offer's " + std::to_string(chooseOne->Products.size()) +
                                            " products; the rest are not sold");
        const engine::Prefab* prefab = engine::Resources::LoadPrefab(rewardPrefab);
        for (std::size_t i = 0; i < positions; ++i) {
            auto slice = chooseOne->GetProductRewards(static_cast<int>(i));
            for (const auto& reward : slice) {
                // A missing prefab or parent leaves out only the views; the button below still
                // gets its slice.
                if (!prefab || !rewardParents[i]) break;
                engine::GameObject* view = engine::Instantiate(*prefab, rewardParents[i].Get());
                view->SetActive(true);
                if (auto* component = view->GetComponent<RewardComponent>()) component->Initialize(reward);
            }
            // The slice is moved away here, so this has to come after the loop that reads it.
            if (PurchasedButton* button = buttons[i].Get()) button->Initialize(std::move(slice));
        }
        for (std::size_t i = 0; i < std::min({chooseOne->Discounts.size(), discounts.size(), discountTexts.size()});
             ++i) {
            // A discount of 0 hides the badge, though its text is still set.
            SetActive(discounts, i, chooseOne->Discounts[i] != 0);
            if (discountTexts[i]) discountTexts[i]->SetText(GetDiscountText(chooseOne->Discounts[i]));
        }
        for (const auto& grid : grids) {
            if (!grid) continue;
            grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
            grid->SetConstraintCount(chooseOne->Column);
        }
    }
    engine::Forget(LayOutInOrderNextFrame().BindTo(*this), "choose-one layout");
}

engine::Task<> ChooseOneOfferPopupItem::LayOutInOrderNextFrame() {
    co_await engine::NextFrame();
    // The record is fetched after the wait, so the layout uses the Left and isInOrder of that
    // moment, not those Initialize saw.
    const auto* chooseOne = dynamic_cast<const ChooseOneOfferData*>(Record().get());
    if (chooseOne && isInOrder) LayOutInOrder(*chooseOne);
}

// Position n - available is the one on sale. With 3 positions and Left 2 that is position 1:
// position 0 loses its button and gets a tick, while position 2 keeps its button, disabled, and
// gets a lock. With Left 3, position 0 is on sale and the other two are locked.
void ChooseOneOfferPopupItem::LayOutInOrder(const ChooseOneOfferData& record) {
    const int n = static_cast<int>(Positions(record));
    const int available = record.Left;
    if (available > static_cast<int>(record.Products.size())) {
        engine::Log::Error("Available must lower-equal to the products");
        return;
    }
    // With nothing left, the positions stay as the template and Initialize set them.
    if (available < 1) return;
    for (int i = 0; i < n; ++i) {
        PurchasedButton* button = buttons[i].Get();
        if (i > n - available) {
            if (button) button->SetInteractable(false);
            SetActive(lockedImages, i, true);
        } else if (i < n - available) {
            if (button) button->GetGameObject().SetActive(false);
            SetActive(tickImages, i, true);
        }
    }
}

std::string ChooseOneOfferPopupItem::GetDiscountText(int percent) const {
    return std::to_string(percent) + "% Value!";
}

void ChooseOneOfferPopupItem::OnDestroy() {
    // There may be fewer tokens than buttons, when the offer has fewer products or Initialize
    // never ran, so the loop stops at the shorter list.
    for (std::size_t i = 0; i < std::min(buttons.size(), _buttonTokens.size()); ++i)
        if (buttons[i]) buttons[i]->Click.Unsubscribe(_buttonTokens[i]);
    BaseOfferPopupItem::OnDestroy();
}

}  // namespace game
