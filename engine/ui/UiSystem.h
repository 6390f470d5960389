#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/loop/EngineSystem.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/TextStyleSheet.h"

namespace engine {
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

namespace engine::render {
class SpriteAtlas;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class Text;
class UiParticleEmitter;
class WorldParticleEmitter;

// One graphic in draw order with everything drawing and hit-testing need, from the last layout.
struct DrawItem {
    Ref<Graphic> graphic;
    Affine2D toScreen;    // the graphic's local space to screen pixels (y up)
    Affine2D fromScreen;  // its inverse
    Rect rect;            // the graphic's local rectangle
    bool clipped = false;
    Rect clip;       // screen pixels; only when clipped
    int group = -1;  // innermost canvas group, an index into Groups()
    Ref<GraphicRaycaster> raycaster;
    int sortingOrder = 0;
};

// A canvas group and the group that its values multiply with (-1: none, or ignored).
struct GroupNode {
    Ref<CanvasGroup> group;
    int parent = -1;
};

struct RaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int drawIndex = 0;  // position in the draw list; higher is nearer the viewer
};

// The UI of one engine. In the layout phase it sizes root canvases to the screen (or to their
// camera), rebuilds the layout of dirty roots (one pass), regenerates changed texts and rebuilds
// the draw list that the renderer and the raycaster read: first what cameras show (camera and
// world canvases, world particles) by sorting order, then the overlay canvases by sorting order.
// It also steps UI and world particles in the animation phase.
class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    static UiSystem& Current();

    void OnPhase(FramePhase phase) override;

    // Brings canvases, layout, texts and the draw list up to date now.
    void Refresh();
    // Draw order: canvases by sorting order, then depth-first through each.
    const std::vector<DrawItem>& DrawList();
    const std::vector<GroupNode>& Groups() const { return _groups; }
    // Products and conjunctions down a group chain, read live (fades need no rebuild).
    float GroupAlpha(int group) const;
    bool GroupInteractable(int group) const;
    bool GroupBlocksRaycasts(int group) const;

    // Raycast targets under a screen point, nearest first: sorting order, then hierarchy order;
    // masks clip, groups that do not block are passed through, dead or inactive ones skipped.
    std::vector<RaycastHit> RaycastAll(Vector2 screenPoint);
    std::optional<RaycastHit> Raycast(Vector2 screenPoint);

    // Layout rebuilds: marking finds the topmost group above the element; the rebuild runs in the
    // next layout phase (or at once when forced).
    void MarkLayoutForRebuild(RectTransform& rect);
    void ForceRebuildLayoutImmediate(RectTransform& rect);
    bool IsLayingOut() const { return _layingOut; }

    // Raised with each text after its layout is regenerated.
    Event<Text&> TextChanged;

    // The <style=Name> presets of every text of this engine.
    TextStyleSheet& Styles() { return _styles; }
    const TextStyleSheet& Styles() const { return _styles; }

    // Inline sprites of rich text come from here unless a text has its own sheet.
    void SetDefaultSpriteSheet(std::shared_ptr<render::SpriteAtlas> sheet) {
        _defaultSpriteSheet = std::move(sheet);
    }
    const std::shared_ptr<render::SpriteAtlas>& DefaultSpriteSheet() const { return _defaultSpriteSheet; }

    // Moves whenever anything that shows may have changed: the draw list, a graphic's colour,
    // sprite or text, a group's alpha, live particles. Equal versions draw the same picture.
    unsigned long LookVersion() const { return _generation + _repaints; }

    // How often the draw list has been built: a frame with nothing changed adds none.
    unsigned long DrawListBuilds() const { return _drawListBuilds; }

    // --- called by the UI components ---
    void OnTransformChanged(RectTransform& rect, bool sizeChanged);
    void MarkChanged() { ++_generation; }
    // The draw list still holds, but what it draws looks different.
    void MarkRepaint() { ++_repaints; }
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Text& text);
    void Unregister(Text& text);
    void Register(UiParticleEmitter& emitter);
    void Unregister(UiParticleEmitter& emitter);
    void Register(WorldParticleEmitter& emitter);
    void Unregister(WorldParticleEmitter& emitter);
    const std::vector<Ref<Canvas>>& Canvases() const { return _canvases; }

private:
    struct WalkState;
    struct Layer;
    void UpdateCanvases();
    void RunLayout();
    void RegenerateTexts();
    void RebuildDrawList();
    // Walks into _layers[layerIndex]; nested canvases with their own sorting add layers.
    void Walk(GameObject& object, const WalkState& parent, bool layerRoot, std::size_t layerIndex);
    void AddWorldEmitters();
    // The next layer slot, emptied; slots and their item buffers are reused across rebuilds.
    Layer& AddLayer();
    void EnsureCurrent();

    Engine& _engine;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<Text>> _texts;
    std::vector<Ref<UiParticleEmitter>> _emitters;
    std::vector<Ref<WorldParticleEmitter>> _worldEmitters;
    std::vector<Ref<RectTransform>> _dirtyRoots;
    std::vector<DrawItem> _drawList;
    std::vector<GroupNode> _groups;
    std::vector<Layer> _layers;
    std::size_t _layerCount = 0;
    std::vector<std::size_t> _layerOrder;
    // Snapshots for walks that may change the lists they walk, kept for their capacity.
    std::vector<Ref<Canvas>> _canvasScratch;
    std::vector<Ref<Text>> _textScratch;
    std::vector<Ref<UiParticleEmitter>> _emitterScratch;
    std::vector<Ref<WorldParticleEmitter>> _worldEmitterScratch;
    std::shared_ptr<render::SpriteAtlas> _defaultSpriteSheet;
    TextStyleSheet _styles;
    ComponentRoles _roles;
    unsigned _seenStyles = 0;
    unsigned long _generation = 1;
    unsigned long _drawListBuilds = 0;
    unsigned long _repaints = 0;
    unsigned long _layoutBatch = 1;  // the batch _dirtyRoots is collecting
    unsigned long _builtGeneration = 0;
    bool _layingOut = false;
    bool _refreshing = false;
};

}  // namespace engine::ui
