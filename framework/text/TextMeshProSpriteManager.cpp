/*
 * Turns sprite tags in a string into placeholder glyphs and lays overlay images over them. SetText
 * records the names and writes the rewritten text to the label; the label's TextChanged event then
 * leads through OnTextChanged to a routine that runs Place after one yield. Place pairs the k-th
 * sprite glyph with the k-th name and the k-th image, and starts one icon load per pair under a
 * shared cancellation source. The names must be stored before the label changes, because the
 * placement reads them afterwards.
 */
#include "framework/text/TextMeshProSpriteManager.h"

#include <cstdio>
#include <regex>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/routines/Routine.h"
#include "engine/tasks/Forget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Debugger.h"
#include "framework/core/StaticState.h"

namespace framework {
namespace {

using Icon = TextMeshProSpriteManager::Icon;
using IconSource = TextMeshProSpriteManager::IconSource;

// One look-up shared by all managers. The registered callback calls Source() again, so it must not
// run until this initialiser has finished.
IconSource& Source() {
    static IconSource source = [] {
        StaticState::Register([] { Source() = nullptr; });
        return IconSource();
    }();
    return source;
}

// The placeholder only reserves room under its overlay, so it is a clear square.
void EnsurePlaceholder() {
    auto& ui = engine::ui::UiSystem::Current();
    auto sheet = ui.DefaultSpriteSheet();
    if (!sheet) {
        sheet = std::make_shared<engine::render::SpriteAtlas>("Default Sprite Sheet");
        ui.SetDefaultSpriteSheet(sheet);
    }
    // A sprite already in the sheet under this name is kept, so the placeholder is added at most
    // once.
    if (!sheet->GetSprite(TextMeshProSpriteManager::PlaceholderSprite)) {
        sheet->Add(std::make_shared<engine::render::Sprite>(
            TextMeshProSpriteManager::PlaceholderSprite,
            std::make_shared<engine::render::Texture>(64, 64, TextMeshProSpriteManager::PlaceholderSprite)));
    }
}

std::string VectorText(engine::Vector3 v) {
    char buffer[96];
    // Text that does not fit is cut off by snprintf, so huge coordinates shorten the log line and
    // do not overrun the buffer.
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}
std::string VectorText(engine::Vector2 v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", v.x, v.y);
    return buffer;
}

// The search resumes after the inserted text. Without that, the name "default", whose tag is
// replaced by itself, would be found at the same place for ever. An empty search string would also
// never end, but the callers' tags are not empty.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Errors and cancellations are swallowed: the overlay keeps the sprite it has.
engine::Task<void> LoadIcon(engine::Ref<engine::ui::Image> image, std::string name,
                            engine::CancellationToken token) {
    // The copy lives in the coroutine's frame, so a SetIconSource call during the load cannot
    // destroy the function whose task is awaited.
    const IconSource source = Source();
    if (!source || token.IsCancellationRequested()) co_return;
    try {
        Icon icon = co_await source(name, token).WithCancellation(token);
        // Image and token are tested again because either may have changed during the wait. A null
        // icon leaves the sprite as it was.
        if (icon && image && !token.IsCancellationRequested()) image->SetSprite(std::move(icon));
    } catch (...) {
    }
}

}  // namespace

void TextMeshProSpriteManager::SetIconSource(IconSource source) {
    Source() = std::move(source);
}

void TextMeshProSpriteManager::Awake() {
    // The placeholder is put in the sheet first, so that tags rewritten later have a sprite to
    // refer to. Overlays stay hidden until Place needs them.
    EnsurePlaceholder();
    SetEnabledImages(false);
    _textChangedToken = engine::ui::Text::TextChanged().Subscribe(
        [this](engine::ui::Text& text) { OnTextChanged(text); }, *this);
}

void TextMeshProSpriteManager::SetText(const std::string& text) {
    // A name ends at a space or ">", so "<sprite name=coin>" gives "coin" while "<sprite name=a
    // b>" does not match and stays in the text. Duplicates are kept, since each tag needs its own
    // overlay.
    static const std::regex tag("<sprite name=([^ >]+)>");
    _spriteNames.clear();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        _spriteNames.push_back((*it)[1].str());
    }
    std::string rewritten = text;
    const std::string placeholder = "<sprite name=" + _spriteName + ">";
    for (const std::string& name : _spriteNames)
        ReplaceAll(rewritten, "<sprite name=" + name + ">", placeholder);
    // The names are already replaced here, so SpriteNames() reports the new ones even when there
    // is no label.
    if (!_text) {
        Debugger::LogWarning("TextMeshProSpriteManager on " + GetGameObject().Path() +
                             " has no text to write to");
        return;
    }
    // Texts whose tags rewrite alike read the same: lay it out again so the overlays follow the new names.
    if (_text->GetText() == rewritten) {
        // For example, "<sprite name=coin>" followed by "<sprite name=gem>" gives the same
        // rewritten text both times, but a different icon.
        _text->ForceMeshUpdate();
    } else {
        _text->SetText(std::move(rewritten));
    }
}

void TextMeshProSpriteManager::OnTextChanged(engine::ui::Text& text) {
    // The event reports other texts too, so those that are not this label are ignored.
    if (&text != _text.Get()) return;
    // Dropping the pending placement means several changes in quick succession end in one Place,
    // using the last layout.
    StopRoutine(_placement);
    _placement = {};
    if (GetGameObject().ActiveInHierarchy()) {
        _placement = StartRoutine(PlaceDelayed(engine::Ref<TextMeshProSpriteManager>(this)));
    }
}

// Static with a Ref parameter, so that after the yield it can tell whether the component still
// exists before touching it.
engine::Routine TextMeshProSpriteManager::PlaceDelayed(engine::Ref<TextMeshProSpriteManager> self) {
    co_yield nullptr;
    if (self) self->Place();
}

void TextMeshProSpriteManager::Place() {
    // The routine that called this is about to end, so its handle is no longer needed.
    _placement = {};
    if (!_text || !GetGameObject().ActiveInHierarchy()) return;
    engine::ui::Text& text = *_text;
    // The layout the notification announced; regenerating here would announce another.
    const auto& characters = text.LaidOut().characters;
    std::vector<std::size_t> sprites;
    // Stopping at the number of names keeps every index in sprites valid for _spriteNames as well.
    for (std::size_t i = 0; i < characters.size() && sprites.size() < _spriteNames.size(); ++i) {
        if (characters[i].kind == engine::ui::TextElementKind::Sprite) sprites.push_back(i);
    }
    if (sprites.size() > _images.size()) {
        Debugger::LogWarning("TextMeshProSpriteManager on " + GetGameObject().Path() + ": " +
                             std::to_string(sprites.size()) + " sprite tags but " +
                             std::to_string(_images.size()) +
                             " overlay images; the tags beyond them keep the placeholder");
        sprites.resize(_images.size());
    }
    // Hiding everything first clears leftovers: going from three tags to one leaves the second and
    // third overlays hidden. Old loads are cancelled before new ones start, so a late icon does
    // not land on an image that now stands for another name.
    SetEnabledImages(false);
    CancelTokens();
    _token = std::make_unique<engine::CancellationTokenSource>();
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        const engine::ui::CharacterInfo& glyph = characters[sprites[k]];
        // The middle of the glyph's box in the text's own space: corners (10, 0) and (30, 20) give
        // (20, 10) and a size of 20 by 20.
        const engine::Vector3 local{(glyph.bottomLeft.x + glyph.topRight.x) / 2,
                                    (glyph.bottomLeft.y + glyph.topRight.y) / 2, 0};
        const engine::Vector3 centre = text.Transform().TransformPoint(local);
        const engine::Vector2 size = glyph.topRight - glyph.bottomLeft;
        engine::ui::Image* image = _images[k].Get();
        // A missing image still uses up its index, so the later names stay matched to their
        // glyphs.
        if (!image) continue;
        image->GetGameObject().SetActive(true);
        // The load is not awaited here; the overlay is placed and sized below and its icon may
        // arrive later.
        engine::Forget(
            LoadIcon(engine::Ref<engine::ui::Image>(image), _spriteNames[k], _token->Token()).BindTo(*this),
            "inline icon " + _spriteNames[k]);
        engine::RectTransform& rect = image->Transform();
        // An overlay inside the text keeps its place however the text's parents move or scale later.
        if (image->GetGameObject().Parent() == &text.GetGameObject())
            rect.SetLocalPosition(local);
        else
            rect.SetPosition(centre);
        rect.SetSizeWithCurrentAnchors(0, size.x);
        rect.SetSizeWithCurrentAnchors(1, size.y);
        Debugger::Log("Sprite Position: " + VectorText(centre) + ", Size: " + VectorText(size));
    }
}

void TextMeshProSpriteManager::SetEnabledImages(bool enabled) {
    for (auto& image : _images) {
        if (image) image->GetGameObject().SetActive(enabled);
    }
}

void TextMeshProSpriteManager::CancelTokens() {
    // With no source there is nothing to cancel, so Clear can be called repeatedly.
    if (!_token) return;
    _token->Cancel();
    _token.reset();
}

void TextMeshProSpriteManager::OnDestroy() {
    CancelTokens();
    // The event is shared by all texts and its handler captures this, so the subscription must end
    // with the component.
    engine::ui::Text::TextChanged().Unsubscribe(_textChangedToken);
    BaseComponent::OnDestroy();
}

}  // namespace framework
