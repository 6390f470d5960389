#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/zui/ZUIManager.h"
#include "game/popups/IPopup.h"

namespace game {

class PurchaseCompletedPopup;
class Reward;

// Finds the scene's popups by class among the transition manager's holders, caches each one found,
// and keeps the list of open popups from the manager's announcements. It never creates a popup.
// Scene controllers call Initialize when they start and Clear when they end.
class PopupService {
public:
    static engine::Event<IPopup&>& AnyPopupOpened();
    static engine::Event<IPopup&>& AnyPopupClosed();
    // Raised by Clear, before the registry is emptied: the scene's popups are going away.
    static engine::Event<>& Cleared();

    static void Initialize();
    static void Clear();
    static bool IsInitialized();

    // The scene's popup of class T, cached after the first find. Null before Initialize and when no
    // holder carries one (nothing is cached then, so a later call searches again); the first holder
    // in the manager's list wins.
    template <typename T>
    static T* GetPopup() {
        return dynamic_cast<T*>(
            Find(std::type_index(typeid(T)),
                 [](engine::GameObject& object) -> engine::Component* { return object.GetComponent<T>(); }));
    }

    // The scene's purchase summary after its Initialize (title, rewards), not yet shown; null, with
    // a log line, when the scene has none.
    static PurchaseCompletedPopup* GetPurchasePopup(std::vector<std::shared_ptr<Reward>> rewards,
                                                    std::string title);
    static PurchaseCompletedPopup* GetPurchasePopup(std::shared_ptr<Reward> reward, std::string title);

    // The looked-up popups that are visible, as a new list.
    static std::vector<IPopup*> ActivePopups();
    // Whether the manager has announced an open popup that is not closed since.
    static bool IsActive();

private:
    using Finder = engine::Component* (*)(engine::GameObject&);
    static engine::Component* Find(std::type_index type, Finder finder);
};

}  // namespace game
