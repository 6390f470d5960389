/*
 * Fills images with icons that arrive later: a coroutine waits for the icon and then sets it,
 * while the caller goes on at once.
 */
#include "game/scenes/TableIcon.h"

#include <memory>
#include <utility>

#include "engine/render/Shapes.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Task.h"
#include "game/icons/IconVisualDataManager.h"

namespace game {

namespace {

// Takes its parameters by value, since the coroutine runs on after the caller's arguments are
// gone.
engine::Task<> Load(engine::Ref<engine::ui::Image> image, std::string name) {
    engine::Task<std::shared_ptr<engine::render::Sprite>> load = IconVisualDataManager::GetIcon(name);
    std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(load);
    // Tested after the wait, because the image may have been destroyed meanwhile.
    if (!image || !sprite) co_return;
    image->SetSprite(std::move(sprite));
    image->SetColor(engine::Color::White());
}

}  // namespace

void ShowTableIcon(engine::ui::Image& image, const std::string& name) {
    engine::Forget(Load(engine::Ref<engine::ui::Image>(&image), name).BindTo(image.GetGameObject()), "icon " + name);
}

engine::ui::Image* TableIcon(engine::GameObject& object, const std::string& name, engine::Color standIn) {
    auto* image = object.AddComponent<engine::ui::Image>();
    if (standIn.a > 0) image->SetSprite(engine::render::Shapes::Circle(96));
    image->SetColor(standIn);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    ShowTableIcon(*image, name);
    return image;
}

}  // namespace game
