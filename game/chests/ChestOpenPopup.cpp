/*
 * Adds the picture, shine and animation to the shared chest flow. Initialize restores the closed
 * look and starts loading the picture; StartAnimation leads to OnAnimationDone, which reveals the
 * rewards and starts the wait for Continue. The token covers one picture load and is cancelled on
 * refill, hide and destruction.
 */
#include "game/chests/ChestOpenPopup.h"

#include "engine/tasks/Forget.h"
#include "game/chests/BaseChestReward.h"
#include "game/services/resources/ResourcesManager.h"

namespace game {
namespace {

engine::Task<> LoadPicture(std::shared_ptr<Reward> chest, engine::Ref<engine::ui::Image> image,
                           engine::CancellationToken token) {
    try {
        auto icon = chest->GetIcon(token);
        std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(icon);
        // Checked after the wait, since by then the image may be gone or the popup may show
        // another chest.
        if (image && !token.IsCancellationRequested()) image->SetSprite(std::move(sprite));
    } catch (const std::exception&) {
        // A failed or cancelled load leaves the empty picture.
    }
}

}  // namespace

void ChestOpenPopup::Awake() {
    BaseChestOpenPopup::Awake();
    if (chestAnimation) chestAnimation->OnShowComplete.Subscribe([this] { OnAnimationDone(); }, *this);
}

void ChestOpenPopup::Initialize(BaseChestReward& chest, const std::vector<std::shared_ptr<Reward>>& contents) {
    BaseChestOpenPopup::Initialize(chest, contents);
    // The previous chest's load must be cancelled before its source is replaced, or its picture
    // could land on this chest.
    CancelLoad();
    _token.emplace();
    if (container) container->SetLocalScale({1, 1, 1});
    if (image) {
        image->Transform().SetLocalRotation(0);
        image->SetSprite(ResourcesManager::EmptySprite());
    }
    if (shine) shine->SetActive(true);
    if (chestAnimation) chestAnimation->ChangeVisibilityImmediate(false);
    engine::Task<> load =
        LoadPicture(chest.shared_from_this(), image, _token->Token());
    engine::Forget(std::move(load.BindTo(*this)), "ChestOpenPopup.LoadPicture");
}

void ChestOpenPopup::StartAnimation() {
    BaseChestOpenPopup::StartAnimation();
    // Without an animation group no completion event would come, so the end step is run directly.
    if (chestAnimation) {
        chestAnimation->ChangeVisibility(true);
    } else {
        OnAnimationDone();
    }
}

void ChestOpenPopup::OnAnimationDone() {
    if (shine) shine->SetActive(false);
    if (rewardsElement) rewardsElement->ChangeVisibility(true);
    ContinueButtonActivatedAsync(true);
}

void ChestOpenPopup::OnHide() {
    CancelLoad();
    BaseChestOpenPopup::OnHide();
}

void ChestOpenPopup::OnDestroy() {
    CancelLoad();
    BaseChestOpenPopup::OnDestroy();
}

void ChestOpenPopup::CancelLoad() {
    // Cancels before dropping the source. A hide followed by destruction finds it empty the second
    // time and does nothing.
    if (_token) _token->Cancel();
    _token.reset();
}

}  // namespace game
