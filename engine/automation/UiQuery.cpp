/*
 * Works out what a user could see, read and tap, from screen rectangles, raycasts at their centres
 * and the UI system's draw list. VisibleTexts filters that list, and the label searches pick from
 * its result. FindByLabel then ranks its candidates with ReachDepth and confirms them with
 * IsInteractable, whereas FindByPath ignores visibility and goes by object names alone.
 */
#include "engine/automation/UiQuery.h"

#include <algorithm>
#include <cctype>

#include "engine/input/ExecuteEvents.h"
#include "engine/loop/Engine.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::automation {
namespace {

// Trims both ends and lowers the case but keeps inner spaces: "  Play Now " becomes "play now".
// Bytes are handled one at a time as unsigned char, since isspace is undefined for negative
// values.
std::string Normalise(const std::string& s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    std::string out = s.substr(begin, end - begin);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Strict comparisons mean that touching edges do not overlap: a rectangle ending at x = 10 misses
// one starting there.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The draw index of the graphic a tap at the object's centre hits, when it reaches the object.
int ReachDepth(GameObject& object) {
    const auto hit = ui::UiSystem::Current().Raycast(UiQuery::ScreenRect(object).Center());
    if (!hit) return -1;
    // A hit on a descendant counts, such as the caption on a button; a hit on a parent or sibling
    // does not.
    if (hit->gameObject != &object && !hit->gameObject->IsChildOf(object)) return -1;
    return hit->drawIndex;
}

}  // namespace

Rect UiQuery::ScreenRect(const GameObject& object) {
    return ui::RectTransformUtility::ScreenRect(object.Transform(),
                                                ui::RectTransformUtility::CanvasCamera(object));
}

bool UiQuery::IsReachable(GameObject& object) {
    return ReachDepth(object) >= 0;
}

// Checks the object's groups, then follows a tap at its centre to a click handler or, failing
// that, a press handler. If something else covers the object, that thing's control is judged, so
// FindByLabel also requires a reach depth.
bool UiQuery::IsInteractable(GameObject& object) {
    if (!ui::CanvasGroup::EffectiveInteractable(object)) return false;
    const auto hit = ui::UiSystem::Current().Raycast(ScreenRect(object).Center());
    GameObject* start = hit ? hit->gameObject : &object;
    GameObject* handler = input::ExecuteEvents::GetEventHandler(start, input::EventKind::PointerClick);
    if (!handler) handler = input::ExecuteEvents::GetEventHandler(start, input::EventKind::PointerDown);
    // With no handler there is no control to refuse the tap, so the groups' answer stands.
    if (!handler) return true;
    for (ui::Selectable* selectable : handler->GetComponents<ui::Selectable>()) {
        if (selectable->IsActiveAndEnabled() && !selectable->IsInteractable()) return false;
    }
    return true;
}

std::vector<ui::Text*> UiQuery::VisibleTexts() {
    ui::UiSystem& system = ui::UiSystem::Current();
    const Rect screen{0, 0, static_cast<float>(render::Screen::Width()),
                      static_cast<float>(render::Screen::Height())};
    std::vector<ui::Text*> texts;
    for (const ui::DrawItem& item : system.DrawList()) {
        auto* text = dynamic_cast<ui::Text*>(item.graphic.Get());
        if (!text || !text->IsActiveAndEnabled() || text->IsPendingDestroy()) continue;
        // Both alphas multiply: 0.1 and 0.05 give 0.005, which is skipped, while 0.1 and 0.2 give
        // 0.02, which stays.
        if (system.GroupAlpha(item.group) * text->DrawColor().a < 0.01f) continue;
        const Rect bounds = ScreenRect(text->GetGameObject());
        // A partial overlap is enough, and the clip rectangle matters only for items flagged as
        // clipped.
        if (!Overlaps(bounds, screen) || (item.clipped && !Overlaps(bounds, item.clip))) continue;
        if (Normalise(text->VisibleText()).empty()) continue;
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> UiQuery::VisibleStrings() {
    std::vector<std::string> strings;
    for (ui::Text* text : VisibleTexts()) strings.push_back(text->VisibleText());
    return strings;
}

GameObject* UiQuery::FindByPath(const std::string& path) {
    const std::size_t slash = path.find('/');
    // Without a slash, find returns npos and substr yields the whole path, so "Root" names a root
    // object.
    const std::string rootName = path.substr(0, slash);
    Engine& engine = Engine::Current();
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        for (GameObject* root : scene->Roots()) {
            if (root->Name() != rootName || root->IsPendingDestroy()) continue;
            if (slash == std::string::npos) return root;
            // A miss under one root moves on to the next, as several roots may share a name. The
            // active scene comes first and wins over a persistent match.
            if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

bool UiQuery::SameLabel(const std::string& a, const std::string& b) {
    return Normalise(a) == Normalise(b);
}

GameObject* UiQuery::FindLabelled(const std::string& label) {
    for (ui::Text* text : VisibleTexts()) {
        if (SameLabel(text->VisibleText(), label)) return &text->GetGameObject();
    }
    return nullptr;
}

GameObject* UiQuery::FindByLabel(const std::string& label) {
    std::vector<GameObject*> candidates;
    for (ui::Text* text : VisibleTexts()) {
        if (!SameLabel(text->VisibleText(), label)) continue;
        GameObject& own = text->GetGameObject();
        candidates.push_back(&own);
        // The parent is tried as well because a caption often sits on a child of its control.
        if (own.Parent()) candidates.push_back(own.Parent());
    }
    GameObject* best = nullptr;
    int bestDepth = -1;
    for (GameObject* candidate : candidates) {
        const int depth = ReachDepth(*candidate);
        // Starting from -1 rejects unreachable candidates. The strict comparison keeps the earlier
        // one on a tie, so a text's own object beats its parent when both are hit through the same
        // graphic.
        if (depth > bestDepth && IsInteractable(*candidate)) {
            best = candidate;
            bestDepth = depth;
        }
    }
    return best;
}

}  // namespace engine::automation
