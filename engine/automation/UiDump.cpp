/*
 * Serialises the live UI to JSON and saves it to disk. Write calls Build, which refreshes the UI
 * system, walks the engine's objects and asks UiQuery for rectangles and reachability and the
 * components for their values, with TypeName shortening component names. Keys such as text,
 * sprite, color and value exist only when the object has a matching component, so a reader must
 * test for them.
 */
#include "engine/automation/UiDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "engine/automation/UiQuery.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/HtmlColor.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine::automation {

// Demangles through the C++ ABI helper, falls back to the raw type name if that fails, and keeps
// what follows the last "::".
std::string UiDump::TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The helper returns a malloc'd buffer that the caller owns; it is freed only after name has
    // copied it, and free accepts the null of a failed call.
    std::free(demangled);
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

nlohmann::json UiDump::Build() {
    ui::UiSystem::Current().Refresh();
    nlohmann::json objects = nlohmann::json::array();
    Engine::Current().ForEachObject(
        [&](GameObject& object) {
            nlohmann::json o;
            o["path"] = object.Path();
            o["name"] = object.Name();
            o["activeSelf"] = object.ActiveSelf();
            o["activeInHierarchy"] = object.ActiveInHierarchy();
            o["siblingIndex"] = object.SiblingIndex();
            nlohmann::json components = nlohmann::json::array();
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                const Component* c = object.ComponentAt(i);
                // Dereferencing makes typeid report the dynamic type, so the derived component is
                // named and not the base class.
                components.push_back(TypeName(typeid(*c)));
            }
            o["components"] = components;
            const Rect r = UiQuery::ScreenRect(object);
            o["rect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
            if (auto* text = object.GetComponent<ui::Text>()) o["text"] = text->VisibleText();
            if (auto* image = object.GetComponent<ui::Image>(); image && image->GetSprite())
                o["sprite"] = image->GetSprite()->Name();
            // Group alpha multiplied by the graphic's own: a group at 0.5 and a draw colour at 0.8
            // give 0.4. Without a graphic the group's value stands alone.
            float alpha = ui::CanvasGroup::EffectiveAlpha(object);
            if (auto* graphic = object.GetComponent<ui::Graphic>()) {
                alpha *= graphic->DrawColor().a;
                // Taken from GetColor while alpha uses DrawColor, so the two need not agree.
                o["color"] = render::HtmlColor::ToHex(graphic->GetColor());
            }
            o["alpha"] = alpha;
            // Looks at the groups and at a Selectable on this very object. Unlike
            // UiQuery::IsInteractable it casts no ray, so the caption of a disabled button can
            // still read true here.
            bool interactable = ui::CanvasGroup::EffectiveInteractable(object);
            if (auto* selectable = object.GetComponent<ui::Selectable>())
                interactable = interactable && selectable->IsInteractable();
            o["interactable"] = interactable;
            // Three controls share this key with different JSON types: a number for a slider, a
            // boolean for a toggle, an [x, y] array for a scroll view. The last one present wins.
            if (auto* slider = object.GetComponent<ui::Slider>()) o["value"] = slider->Value();
            if (auto* toggle = object.GetComponent<ui::Toggle>()) o["value"] = toggle->IsOn();
            if (auto* scroll = object.GetComponent<ui::ScrollRect>()) {
                o["value"] = {scroll->NormalizedPosition().x, scroll->NormalizedPosition().y};
            }
            if (auto* canvas = object.GetComponentInParent<ui::Canvas>())
                o["sortingOrder"] = canvas->SortingOrder();
            o["raycastReachable"] = UiQuery::IsReachable(object);
            auto* graphic = object.GetComponent<ui::Graphic>();
            // Judged from the object's own flags without a raycast, so a covered graphic can be
            // blocking and yet unreachable.
            o["raycastBlocking"] =
                graphic && graphic->RaycastTarget() && ui::CanvasGroup::EffectiveBlocksRaycasts(object);
            objects.push_back(std::move(o));
        },
        false);
    // Rectangles are screen pixels (origin bottom-left) of the game area, which lies here in the window.
    const Rect area = render::Screen::GameArea();
    const nlohmann::json screen{{"width", render::Screen::Width()},
                                {"height", render::Screen::Height()},
                                {"windowWidth", render::Screen::WindowWidth()},
                                {"windowHeight", render::Screen::WindowHeight()},
                                {"areaX", area.x},
                                {"areaY", area.y}};
    return {{"scene", Engine::Current().Scenes().ActiveSceneName()}, {"screen", screen}, {"objects", objects}};
}

bool UiDump::Write(const std::string& path) {
    std::error_code error;
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, and there is nothing to create. A failure here needs no
    // check of its own, because opening the file in the absent folder fails next.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // Written beside and renamed over, so a reader polling the file never sees half a dump.
    const std::string temporary = path + ".writing";
    {
        // The inner block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(temporary);
        if (!out) {
            Log::Error("cannot write the UI dump " + path);
            return false;
        }
        out << Build().dump(2) << '\n';
        if (!out) {
            Log::Error("cannot write the UI dump " + path);
            return false;
        }
    }
    // This overload clears the error on success, so a leftover from creating the folder cannot be
    // mistaken for a failed rename.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Error("cannot write the UI dump " + path + ": " + error.message());
        // Reuses the error variable, which is why the message is logged first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace engine::automation
