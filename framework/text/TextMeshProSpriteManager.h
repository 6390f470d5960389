#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseComponent.h"

namespace framework {

// Lets a text show the game's icons inline: every "<sprite name=X>" tag is rewritten to the
// placeholder sprite so the text reserves the room, and a frame after the text is laid out an
// overlay image is placed over each placeholder and given the icon X, loaded by name. Overlays are
// used in list order; tags beyond them keep their placeholder (with a warning).
class TextMeshProSpriteManager : public BaseComponent {
public:
    using Icon = std::shared_ptr<engine::render::Sprite>;
    // Loads an icon by name; cancelled when the placement it was asked for is replaced or cleared.
    using IconSource =
        std::function<engine::Task<Icon>(const std::string& name, engine::CancellationToken token)>;

    // The placeholder's name in the UI's default sprite sheet; added there when missing.
    static constexpr const char* PlaceholderSprite = "default";

    // The game's icon look-up. Without one, overlays are placed and keep the sprite they have.
    static void SetIconSource(IconSource source);

    // Set by the scene before the component is created.
    void SetTextComponent(engine::ui::Text* text) { _text = text; }
    engine::ui::Text* TextComponent() const { return _text.Get(); }
    void SetImages(const std::vector<engine::ui::Image*>& images) {
        _images.assign(images.begin(), images.end());
    }

    // Collects the icon names, rewrites their tags and hands the text to the label.
    void SetText(const std::string& text);
    // The icon names of the current text, in order of appearance.
    const std::vector<std::string>& SpriteNames() const { return _spriteNames; }
    // Cancels the icon requests still running; placed overlays stay.
    void Clear() { CancelTokens(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTextChanged(engine::ui::Text& text);
    static engine::Routine PlaceDelayed(engine::Ref<TextMeshProSpriteManager> self);
    void Place();
    void SetEnabledImages(bool enabled);
    void CancelTokens();

    engine::Ref<engine::ui::Text> _text;
    std::vector<engine::Ref<engine::ui::Image>> _images;
    std::string _spriteName = PlaceholderSprite;
    std::vector<std::string> _spriteNames;
    std::unique_ptr<engine::CancellationTokenSource> _token;
    engine::RoutineHandle _placement;
    engine::EventToken _textChangedToken = 0;
};

}  // namespace framework
