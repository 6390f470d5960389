/*
 * Turns the registered canvases and world emitters into one sorted list of draw items, and answers
 * raycasts from that same list. Refresh works in a fixed order: canvas sizes, dirty layout roots,
 * texts, then the draw list, each step using what the earlier ones settled. Structural changes
 * move _generation, and the list is rebuilt only when _builtGeneration differs from it; changes of
 * look alone move _repaints. DrawList and RaycastAll refresh first when a change is pending, so
 * they also work between layout phases.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/WorldParticleEmitter.h"

namespace engine::ui {
namespace {

// Adding an item twice leaves one entry at its first place. Dead references go at the same time,
// so the list does not fill up with destroyed objects.
template <typename T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    if (std::find(list.begin(), list.end(), Ref<T>(&item)) == list.end()) list.emplace_back(&item);
}

template <typename T>
void Remove(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}

// Rectangles that do not meet give size zero, not a negative one: x spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Takes the box around the four transformed corners, since rotation can make a different corner
// the outermost. A 10 by 10 square turned by 45 degrees gives a box about 14.1 wide.
Rect ScreenBounds(const Affine2D& toScreen, const Rect& rect) {
    const Vector2 corners[4] = {toScreen.Apply(rect.Min()), toScreen.Apply({rect.x + rect.width, rect.y}),
                                toScreen.Apply(rect.Max()), toScreen.Apply({rect.x, rect.y + rect.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

template <typename T>
T* EnabledComponent(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* c = dynamic_cast<T*>(object.ComponentAt(i)); c && c->Enabled()) return c;
    }
    return nullptr;
}

}  // namespace

// What an object hands down to its children. Walk changes its own copy, so a clip or group set in
// one branch does not reach the siblings.
struct UiSystem::WalkState {
    Affine2D toScreen;
    Rect rect;
    bool clipped = false;
    Rect clip;
    int group = -1;
    Ref<GraphicRaycaster> raycaster;
    int sortingOrder = 0;
    int pass = 0;  // of the root canvas, which nested ones share
    float distance = 0;
};

// The unit of sorting: whole layers are ordered against each other, while the items inside keep
// the order of the walk. A field added here also needs its reset in AddLayer.
struct UiSystem::Layer {
    Ref<GameObject> root;
    WalkState state;  // the state above the root
    bool isRootCanvas = false;
    int pass = 0;  // 0: seen through a camera, 1: overlay
    int sortingOrder = 0;
    float distance = 0;  // from the camera; farther draws first
    std::vector<DrawItem> items;
};

namespace {

// Where a root canvas is drawn from: through its camera, or straight onto the screen.
struct View {
    render::Camera* camera = nullptr;
    int pass = 1;
    Affine2D toScreen;
};

// A canvas with no camera that is not in world space stays in pass 1, so a camera canvas whose
// EventCamera is null is drawn with the overlays.
View ViewOf(Canvas& canvas) {
    View view;
    view.camera = canvas.EventCamera();
    if (view.camera) view.toScreen = view.camera->WorldToScreen();
    // A world canvas with no camera at all still draws, with world units as pixels.
    if (view.camera || canvas.Mode() == RenderMode::WorldSpace) view.pass = 0;
    return view;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : _engine(engine) {}
// Defined here because destroying _layers needs the complete Layer type, which the header only
// declares.
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Current() {
    return Engine::Current().GetSystem<UiSystem>();
}

void UiSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Animation) {
        const float dt = static_cast<float>(_engine.GetFrameTime().deltaTime);
        std::erase_if(_emitters, [](const Ref<UiParticleEmitter>& e) { return !e; });
        std::erase_if(_worldEmitters, [](const Ref<WorldParticleEmitter>& e) { return !e; });
        // Advance can raise LastParticleFinished, and a handler may enable or disable emitters,
        // which changes _emitters. The copy keeps the loop valid, and each reference is checked
        // again when its turn comes.
        _emitterScratch = _emitters;
        // Live particles move every step, and the step that ends the last one clears it away.
        for (auto& ref : _emitterScratch) {
            if (UiParticleEmitter* e = ref.Get(); e && e->IsActiveAndEnabled()) {
                const bool had = e->ParticleCount() > 0;
                e->Advance(dt);
                if (had || e->ParticleCount() > 0) MarkRepaint();
            }
        }
        _worldEmitterScratch = _worldEmitters;
        for (auto& ref : _worldEmitterScratch) {
            if (WorldParticleEmitter* e = ref.Get(); e && e->IsActiveAndEnabled()) {
                const bool had = e->ParticleCount() > 0;
                e->Advance(dt);
                if (had || e->ParticleCount() > 0) MarkRepaint();
            }
        }
    } else if (phase == FramePhase::Layout) {
        Refresh();
    }
}

void UiSystem::Refresh() {
    // A layout or text callback that asks for the draw list during a refresh comes back here; it
    // returns at once and gets the list as last built.
    if (_refreshing) return;
    _refreshing = true;
    UpdateCanvases();
    // Comes before RunLayout so that the roots marked here are rebuilt in this same refresh.
    // Several style changes since the last one cost a single round.
    if (_styles.Version() != _seenStyles) {
        // Texts using a changed style change size: their layouts are rebuilt.
        _seenStyles = _styles.Version();
        std::erase_if(_texts, [](const Ref<Text>& t) { return !t; });
        for (auto& text : _texts) MarkLayoutForRebuild(text->Transform());
    }
    RunLayout();
    RegenerateTexts();
    // Tested last because the steps above may move _generation themselves. If nothing moved it,
    // the old list stays.
    if (_builtGeneration != _generation) RebuildDrawList();
    _refreshing = false;
}

void UiSystem::EnsureCurrent() {
    // Both tests are needed: a root marked while RunLayout is rebuilding waits in _dirtyRoots,
    // although RebuildDrawList then catches up with _generation.
    if (_builtGeneration != _generation || !_dirtyRoots.empty()) Refresh();
}

const std::vector<DrawItem>& UiSystem::DrawList() {
    EnsureCurrent();
    return _drawList;
}

void UiSystem::UpdateCanvases() {
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    const Vector2 screen{static_cast<float>(render::Screen::Width()),
                         static_cast<float>(render::Screen::Height())};
    _canvasScratch = _canvases;
    for (auto& ref : _canvasScratch) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || canvas->Mode() == RenderMode::WorldSpace) continue;
        GameObject& object = canvas->GetGameObject();
        // Only a canvas with no parent is sized here; one placed under another object keeps its
        // own transform.
        if (object.Parent()) continue;
        // A camera canvas covers its camera's pixels, standing plane distance in front of it.
        render::Camera* camera =
            canvas->Mode() == RenderMode::ScreenSpaceCamera ? canvas->EventCamera() : nullptr;
        const Rect pixels = camera ? camera->PixelRect() : Rect{0, 0, screen.x, screen.y};
        // Must run before the scale is read below. Without an enabled scaler the canvas keeps the
        // factor it has.
        if (auto* scaler = EnabledComponent<CanvasScaler>(object))
            canvas->SetScaleFactor(scaler->ComputeScaleFactor(pixels.Size()));
        const float scale = canvas->ScaleFactor();
        // For 1920 by 1080 pixels and factor 2, the size is 960 by 540 units and a local scale of
        // 2 fills the screen. With a camera at 0.01 world units per pixel the local scale is 0.02,
        // so the width is 19.2 world units, again 1920 pixels.
        const float world = camera ? scale * camera->WorldPerPixel() : scale;
        RectTransform& t = object.Transform();
        // A centred pivot makes the position set below the canvas's middle: the camera's position,
        // or half the screen, which puts the lower left corner at 0, 0.
        t.SetPivot(Vector2::Half());
        t.SetAnchors(Vector2::Half(), Vector2::Half());
        t.SetSizeDelta(pixels.Size() / scale);
        t.SetLocalScale({world, world, 1});
        if (camera) {
            const RectTransform& eye = camera->Transform();
            const Vector3 at = eye.Position();
            t.SetLocalRotation(eye.Rotation());
            t.SetLocalPosition({at.x, at.y, at.z + canvas->PlaneDistance()});
        } else {
            t.SetLocalRotation(0);
            t.SetLocalPosition({screen.x / 2, screen.y / 2, 0});
        }
    }
}

void UiSystem::OnTransformChanged(RectTransform& rect, bool sizeChanged) {
    // A hidden object's move or scale shows nothing; showing it again marks the change then.
    if (!sizeChanged && !rect.GetGameObject().ActiveInHierarchy()) return;
    MarkChanged();
    // A size set during a rebuild is taken as that rebuild's result; marking it would queue the
    // root again for the next batch.
    if (sizeChanged && !_layingOut) MarkLayoutForRebuild(rect);
}

void UiSystem::MarkLayoutForRebuild(RectTransform& rect) {
    if (!rect.IsAlive()) return;
    RectTransform& root = LayoutRebuilder::FindLayoutRoot(rect);
    MarkChanged();
    // The root carries the number of the batch it was last queued in, so a repeated mark costs one
    // comparison. Ten children marked in batch 5 queue their root once; RunLayout then moves on to
    // batch 6 and the root can be queued again.
    if (root._queuedLayoutBatch == _layoutBatch) return;
    root._queuedLayoutBatch = _layoutBatch;
    _dirtyRoots.emplace_back(&root);
}

void UiSystem::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // A call from inside a rebuild is ignored; running it would also clear _layingOut while the
    // outer rebuild still needs it. Otherwise rect itself is rebuilt, not the root above it, and
    // roots already queued stay queued.
    if (!rect.IsAlive() || _layingOut) return;
    _layingOut = true;
    LayoutRebuilder::Rebuild(rect);
    _layingOut = false;
    MarkChanged();
}

void UiSystem::RunLayout() {
    if (_dirtyRoots.empty()) return;
    // The queue is emptied and the batch moved on before rebuilding, so marks made meanwhile
    // collect in a fresh list for the next run instead of changing the one being walked.
    auto roots = std::move(_dirtyRoots);
    _dirtyRoots.clear();
    ++_layoutBatch;
    std::vector<RectTransform*> live;
    for (auto& ref : roots) {
        RectTransform* rect = ref.Get();
        if (rect && rect->GetGameObject().ActiveInHierarchy() && !rect->GetGameObject().IsPendingDestroy())
            live.push_back(rect);
    }
    // A root inside another dirty root is rebuilt with it.
    std::vector<RectTransform*> tops;
    // With a menu, a list inside it and a separate score panel dirty, only the menu and the score
    // panel reach tops. Each root is compared with the others, so the cost grows with the square
    // of their number.
    for (RectTransform* rect : live) {
        const bool nested = std::any_of(live.begin(), live.end(), [&](RectTransform* other) {
            return other != rect && rect->GetGameObject().IsChildOf(other->GetGameObject());
        });
        if (!nested) tops.push_back(rect);
    }
    _layingOut = true;
    for (RectTransform* rect : tops) LayoutRebuilder::Rebuild(*rect);
    _layingOut = false;
}

void UiSystem::RegenerateTexts() {
    std::erase_if(_texts, [](const Ref<Text>& t) { return !t; });
    // Runs after layout, so texts are regenerated at their new sizes. The copy allows a listener
    // of a regenerated text to register or remove texts during the loop.
    _textScratch = _texts;
    for (auto& ref : _textScratch) {
        Text* text = ref.Get();
        if (!text || !text->IsActiveAndEnabled()) continue;
        if (text->NeedsRegeneration()) text->ForceMeshUpdate();
        // A shared gradient preset can change in place, with no setter to say so.
        if (text->TakeLookChange()) MarkRepaint();
    }
}

UiSystem::Layer& UiSystem::AddLayer() {
    // _layers only grows, and _layerCount tells how much of it is in use. Growing may move the
    // elements, so a Layer reference from an earlier call must not be used after this one.
    if (_layerCount == _layers.size()) _layers.emplace_back();
    Layer& layer = _layers[_layerCount++];
    layer.root.Reset();
    layer.state = WalkState{};
    layer.isRootCanvas = false;
    layer.pass = 0;
    layer.sortingOrder = 0;
    layer.distance = 0;
    layer.items.clear();
    return layer;
}

void UiSystem::RebuildDrawList() {
    // Recorded before the walk, so a change marked during the build leaves the two numbers
    // different and the next refresh builds again.
    _builtGeneration = _generation;
    ++_drawListBuilds;
    // Every buffer here keeps its capacity from frame to frame, so a warm frame allocates nothing.
    _drawList.clear();
    _groups.clear();
    _layerCount = 0;
    for (auto& ref : _canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || canvas->GetGameObject().IsPendingDestroy() ||
            !canvas->IsRootCanvas())
            continue;
        const View view = ViewOf(*canvas);
        Layer& layer = AddLayer();
        layer.root = &canvas->GetGameObject();
        layer.isRootCanvas = true;
        layer.pass = view.pass;
        layer.sortingOrder = canvas->SortingOrder();
        layer.state.toScreen = view.toScreen;
        // A canvas at z 10 seen from a camera at z -5 has distance 15. Without a camera the
        // distance stays 0.
        if (view.camera)
            layer.distance = canvas->Transform().Position().z - view.camera->Transform().Position().z;
        layer.state.pass = layer.pass;
        layer.state.distance = layer.distance;
        RectTransform* parent = canvas->Transform().ParentTransform();
        // Walk applies only the canvas's own local transform, so a root canvas under a plain
        // object gets that object's world transform and rectangle from here.
        if (parent) {
            layer.state.toScreen = view.toScreen * parent->LocalToWorld();
            layer.state.rect = parent->GetRect();
        }
    }
    // Walking a layer may discover nested canvases with their own sorting: they become layers too.
    for (std::size_t i = 0; i < _layerCount; ++i) {
        GameObject* root = _layers[i].root.Get();
        if (!root) continue;
        // Copied because Walk may add layers and move _layers, which would leave a reference to
        // this state dangling.
        const WalkState state = _layers[i].state;
        Walk(*root, state, true, i);
    }
    // These layers bring their item ready-made and have no root to walk. Being added last, they
    // draw over canvases that tie with them on pass, order and distance.
    AddWorldEmitters();
    // Sorted through indices (the index breaks ties, so the order is stable) rather than with
    // std::stable_sort, which takes a buffer from the heap on every call.
    _layerOrder.resize(_layerCount);
    for (std::size_t i = 0; i < _layerCount; ++i) _layerOrder[i] = i;
    // Pass decides first: a camera canvas with order 5 still draws before an overlay with order 0.
    // Within one pass and order, distance 15 draws before distance 8.
    std::sort(_layerOrder.begin(), _layerOrder.end(), [this](std::size_t ia, std::size_t ib) {
        const Layer& a = _layers[ia];
        const Layer& b = _layers[ib];
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return ia < ib;
    });
    for (std::size_t index : _layerOrder) {
        Layer& layer = _layers[index];
        for (auto& item : layer.items) {
            item.sortingOrder = layer.sortingOrder;
            _drawList.push_back(std::move(item));
        }
        layer.items.clear();
    }
}

void UiSystem::AddWorldEmitters() {
    render::Camera* camera = render::Camera::Main();
    const Affine2D view = camera ? camera->WorldToScreen() : Affine2D{};
    const float eye = camera ? camera->Transform().Position().z : 0;
    for (auto& ref : _worldEmitters) {
        WorldParticleEmitter* emitter = ref.Get();
        if (!emitter || !emitter->IsActiveAndEnabled() || emitter->IsPendingDestroy()) continue;
        const RectTransform& t = emitter->Transform();
        // Each emitter is a layer of its own, so its particles can fall between two canvases. Its
        // item has no raycaster, so RaycastAll passes over it.
        Layer& layer = AddLayer();
        layer.pass = 0;
        layer.sortingOrder = emitter->SortingOrder();
        layer.distance = t.Position().z - eye;
        DrawItem item;
        item.graphic = emitter;
        item.toScreen = view * t.LocalToWorld();
        item.fromScreen = item.toScreen.Inverse();
        item.rect = t.GetRect();
        layer.items.push_back(std::move(item));
    }
}

// Goes depth-first and adds an object's graphics before its children's, so children draw over
// their parent and later siblings over earlier ones. A hidden or dying object ends the walk for
// its whole branch.
void UiSystem::Walk(GameObject& object, const WalkState& parent, bool layerRoot, std::size_t layerIndex) {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return;
    RectTransform& transform = object.Transform();
    // The first enabled component of each kind, as GetComponent would find it.
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    CanvasGroup* group = nullptr;
    const Mask* mask = nullptr;
    bool clips = false;
    bool drawsAny = false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        // The casts below are unchecked, so they rely on these bits matching the component's real
        // type.
        const unsigned roles = _roles.Of(*component);
        if (!roles || !component->Enabled()) continue;
        drawsAny = drawsAny || (roles & ComponentRoles::Graphic);
        if ((roles & ComponentRoles::Canvas) && !canvas) canvas = static_cast<Canvas*>(component);
        if ((roles & ComponentRoles::Raycaster) && !raycaster)
            raycaster = static_cast<GraphicRaycaster*>(component);
        if ((roles & ComponentRoles::Group) && !group) group = static_cast<CanvasGroup*>(component);
        if ((roles & ComponentRoles::Mask) && !mask) mask = static_cast<const Mask*>(component);
        clips = clips || (roles & (ComponentRoles::Mask | ComponentRoles::RectMask));
    }
    // Put off as a layer of its own, with the parent's transform, clip, group and raycaster
    // intact; only its place in the order changes. When that layer is walked, layerRoot is true,
    // which keeps the canvas from being put off again without end.
    if (canvas && !layerRoot && canvas->OverrideSorting()) {
        Layer& layer = AddLayer();
        layer.root = &object;
        layer.state = parent;
        layer.pass = parent.pass;
        layer.distance = parent.distance;
        layer.sortingOrder = canvas->SortingOrder();
        return;
    }
    WalkState state = parent;
    // Both calls need the parent's rectangle. state.rect already holds the object's own when the
    // second one runs, so parent.rect is passed instead.
    state.rect = transform.GetRectIn(parent.rect);
    state.toScreen = parent.toScreen * transform.LocalToParentIn(parent.rect);
    if (raycaster) state.raycaster = raycaster;
    if (group) {
        // Groups link by index: a dialog's node 1 with parent 0 is followed by the menu's node 0.
        // A group that ignores its parents stores -1, which ends the chain at itself.
        _groups.push_back({Ref<CanvasGroup>(group), group->IgnoreParentGroups() ? -1 : parent.group});
        state.group = static_cast<int>(_groups.size()) - 1;
    }
    const Affine2D fromScreen = state.toScreen.Inverse();
    for (std::size_t i = 0; drawsAny && i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (!(_roles.Of(*component) & ComponentRoles::Graphic)) continue;
        auto* graphic = static_cast<Graphic*>(component);
        if (!graphic->Enabled() || graphic->DrawsInWorld()) continue;
        // A mask that hides its graphic drops this object's graphics from the list, yet still
        // clips the children further down.
        if (mask && !mask->ShowMaskGraphic()) continue;
        DrawItem item;
        item.graphic = graphic;
        item.toScreen = state.toScreen;
        item.fromScreen = fromScreen;
        item.rect = state.rect;
        // Uses the parent's clip, not this object's, so a mask cuts its children but not its own
        // graphics. A graphic that is not maskable stays unclipped.
        item.clipped = parent.clipped && graphic->Maskable();
        item.clip = parent.clip;
        item.group = state.group;
        item.raycaster = state.raycaster;
        // By index: a nested canvas found below may move the layers.
        _layers[layerIndex].items.push_back(std::move(item));
    }
    if (clips) {
        const Rect bounds = ScreenBounds(state.toScreen, state.rect);
        // Nested masks narrow each other: a clip from 0 to 100 with bounds from 50 to 200 leaves
        // 50 to 100.
        state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), state, false, layerIndex);
}

// An alpha of 0.5 inside a group of 0.8 gives 0.4. A dead or disabled group counts as 1, but the
// chain goes on through it to its parent; -1 gives 1.
float UiSystem::GroupAlpha(int group) const {
    float alpha = 1;
    for (int g = group; g >= 0; g = _groups[g].parent) {
        if (const CanvasGroup* node = _groups[g].group.Get(); node && node->Enabled()) alpha *= node->Alpha();
    }
    return alpha;
}

// A single enabled group that says no decides for what lies below it. With no group the answer is
// true.
bool UiSystem::GroupInteractable(int group) const {
    for (int g = group; g >= 0; g = _groups[g].parent) {
        if (const CanvasGroup* node = _groups[g].group.Get();
            node && node->Enabled() && !node->Interactable())
            return false;
    }
    return true;
}

bool UiSystem::GroupBlocksRaycasts(int group) const {
    for (int g = group; g >= 0; g = _groups[g].parent) {
        if (const CanvasGroup* node = _groups[g].group.Get();
            node && node->Enabled() && !node->BlocksRaycasts())
            return false;
    }
    return true;
}

std::vector<RaycastHit> UiSystem::RaycastAll(Vector2 point) {
    EnsureCurrent();
    std::vector<RaycastHit> hits;
    // Walks the list backwards, since what is drawn last is nearest. The index is lowered inside
    // the test, so the unsigned counter stops at zero without wrapping.
    for (std::size_t i = _drawList.size(); i-- > 0;) {
        const DrawItem& item = _drawList[i];
        // The point is taken into the graphic's local space, so a rotated graphic is hit within
        // its own rectangle. The clip is in screen pixels and is tested with the point as given.
        if (!item.rect.Contains(item.fromScreen.Apply(point))) continue;
        if (item.clipped && !item.clip.Contains(point)) continue;
        Graphic* graphic = item.graphic.Get();
        // Read live, because a graphic may have changed or died since the list was built.
        if (!graphic || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled() ||
            graphic->IsPendingDestroy())
            continue;
        const GraphicRaycaster* raycaster = item.raycaster.Get();
        if (!raycaster || !raycaster->IsActiveAndEnabled()) continue;
        if (!GroupBlocksRaycasts(item.group)) continue;
        // Hits hold plain pointers, so they are good only while the objects live.
        hits.push_back({&graphic->GetGameObject(), graphic, item.sortingOrder, static_cast<int>(i)});
    }
    return hits;
}

std::optional<RaycastHit> UiSystem::Raycast(Vector2 point) {
    auto hits = RaycastAll(point);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void UiSystem::Register(Canvas& canvas) {
    AddUnique(_canvases, canvas);
    MarkChanged();
}

void UiSystem::Unregister(Canvas& canvas) {
    Remove(_canvases, canvas);
    MarkChanged();
}

// No mark is needed: this list only drives regeneration, while drawing finds texts by walking the
// canvases.
void UiSystem::Register(Text& text) {
    AddUnique(_texts, text);
}
void UiSystem::Unregister(Text& text) {
    Remove(_texts, text);
}
void UiSystem::Register(UiParticleEmitter& emitter) {
    AddUnique(_emitters, emitter);
}
void UiSystem::Unregister(UiParticleEmitter& emitter) {
    Remove(_emitters, emitter);
}
// Unlike UI emitters, which the walk finds as graphics, these enter the draw list straight from
// _worldEmitters, so joining or leaving must mark a change.
void UiSystem::Register(WorldParticleEmitter& emitter) {
    AddUnique(_worldEmitters, emitter);
    MarkChanged();
}
void UiSystem::Unregister(WorldParticleEmitter& emitter) {
    Remove(_worldEmitters, emitter);
    MarkChanged();
}

}  // namespace engine::ui
