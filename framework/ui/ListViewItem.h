#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/ui/IListViewItem.h"
#include "framework/ui/ListViewItemActivator.h"

namespace framework {

// A button-backed list entry: a click while the item is enabled raises Click. A disabled item
// ignores taps but can still be selected through its list.
class ListViewItem : public BaseUIComponent, public IListViewItem {
public:
    engine::Event<engine::Object&>& Click() override { return _click; }
    ListViewItemActivator* Activator() const override { return _activator.Get(); }
    void SetActivator(ListViewItemActivator* activator) { _activator = activator; }

    bool IsItemEnabled() const { return _enabled; }
    // Calls OnEnableChanged only when the value differs.
    void SetItemEnabled(bool value);

    bool IsDestroyed() const override { return BaseUIComponent::IsDestroyed(); }
    void Destruct(bool isQuit) override { BaseUIComponent::Destruct(isQuit); }

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnEnableChanged(bool value) { _enabled = value; }
    virtual void OnClick() { _click.Raise(*this); }

private:
    engine::Event<engine::Object&> _click;
    engine::Ref<ListViewItemActivator> _activator;
    engine::Ref<engine::ui::Button> _button;
    engine::EventToken _buttonToken = 0;
    bool _enabled = true;
};

}  // namespace framework
