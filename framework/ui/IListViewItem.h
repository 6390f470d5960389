#pragma once

#include "engine/core/Event.h"
#include "framework/core/BaseComponent.h"

namespace framework {

class ListViewItemActivator;

// One tappable entry of a list view.
class IListViewItem : public IDestructible {
public:
    // Raised with the item on a tap; typed as any object so a list can ignore senders it does not know.
    virtual engine::Event<engine::Object&>& Click() = 0;
    virtual ListViewItemActivator* Activator() const = 0;
};

}  // namespace framework
