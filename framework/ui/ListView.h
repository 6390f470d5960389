#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/ui/IListView.h"
#include "framework/ui/ListViewItem.h"

namespace framework {

// Tappable items with single or multiple selection. The list keeps the selected index (the lowest
// of the selected set in multiple selection), draws items through their activators and raises
// SelectedIndexChanged after every accepted change. Indices at or past the end are ignored.
class ListView : public BaseUIComponent, public IListView<ListViewItem> {
public:
    // Set by the scene before the list is created.
    void SetMultiSelect(bool value) { _multiSelect = value; }
    void SetItems(const std::vector<ListViewItem*>& items);

    bool MultiSelect() const { return _multiSelect; }
    const std::vector<engine::Ref<ListViewItem>>& Items() const { return _items; }
    const std::vector<int>& SelectedIndices() const { return _selectedIndices; }
    // While off, selection requests and item looks are ignored.
    bool Selectable() const { return _selectable; }
    void SetSelectable(bool value) { _selectable = value; }

    engine::Event<IListView<>&>& SelectedIndexChanged() override { return _selectedIndexChanged; }
    int SelectedIndex() const override { return _selectedIndex; }
    // Below -1 throws std::out_of_range; nothing changes then.
    void SetSelectedIndex(int index) override;
    ListViewItem* SelectedItem() const override { return _selectedItem.Get(); }

    // Appends (twice if added twice) and draws the item unselected.
    void Add(ListViewItem& item) override { OnAdd(item); }
    // Destroys the item's object at once and takes it out of the list and of the selection;
    // higher selected indices move down, and SelectedIndexChanged is raised if the selection moved.
    void Remove(ListViewItem& item) override { OnRemove(item); }
    void Remove(int index) override { OnRemove(index); }
    // Destructs every item and empties the selection, without an event.
    void Clear() override;

protected:
    void Awake() override { Initialize(); }
    void OnDestroy() override;

    virtual void Initialize();
    virtual void OnSelectedIndexChanged(int index);
    virtual void ChangeSelectionItem(ListViewItem& item, bool isSelected);
    virtual void OnSelectionItemChanged(ListViewItem& item, bool isSelected);
    virtual void OnAdd(ListViewItem& item);
    virtual void OnRemove(ListViewItem& item);
    virtual void OnRemove(int index);
    virtual void OnItemClick(ListViewItem* sender);

    void SetSelectedItem(ListViewItem* item) { _selectedItem = item; }
    std::vector<int>& MutableSelectedIndices() { return _selectedIndices; }

private:
    engine::EventToken SubscribeClick(ListViewItem& item);
    void DrawSelectedIndices(bool isSelected);
    void RaiseChanged() { _selectedIndexChanged.Raise(*this); }

    engine::Event<IListView<>&> _selectedIndexChanged;
    bool _multiSelect = false;
    std::vector<engine::Ref<ListViewItem>> _items;
    // One click subscription per entry of _items.
    std::vector<engine::EventToken> _clickTokens;
    engine::Ref<ListViewItem> _selectedItem;
    int _selectedIndex = -1;
    std::vector<int> _selectedIndices;
    bool _selectable = true;
};

}  // namespace framework
