/*
 * Keeps a selection over a row of items and draws it through their activators. A tap is turned
 * into an index and passes through SetSelectedIndex to OnSelectedIndexChanged, which updates the
 * state, redraws the affected items and raises the event last. _items and _clickTokens run in
 * parallel, so both must grow and shrink at the same positions. In multiple selection the sorted
 * index set is the source, and the single index and item are derived from its front.
 */
#include "framework/ui/ListView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace framework {

void ListView::SetItems(const std::vector<ListViewItem*>& items) {
    _items.assign(items.begin(), items.end());
    // Tokens stay 0 until Initialize subscribes to the items.
    _clickTokens.assign(_items.size(), 0);
}

void ListView::Initialize() {
    _selectedIndices.clear();
    _clickTokens.assign(_items.size(), 0);
    for (std::size_t i = 0; i < _items.size(); ++i) {
        ListViewItem* item = _items[i].Get();
        if (!item) continue;
        // An index selected before this runs keeps its look; the default -1 matches no entry, so
        // no item is skipped.
        if (static_cast<int>(i) != _selectedIndex) ChangeSelectionItem(*item, false);
        _clickTokens[i] = SubscribeClick(*item);
    }
}

engine::EventToken ListView::SubscribeClick(ListViewItem& item) {
    // A sender of another type is cast to null, which OnItemClick drops.
    return item.Click().Subscribe(
        [this](engine::Object& sender) { OnItemClick(dynamic_cast<ListViewItem*>(&sender)); }, *this);
}

void ListView::SetSelectedIndex(int index) {
    if (index < -1) {
        throw std::out_of_range("InvalidArgument=Value of '" + std::to_string(index) +
                                "' is not valid for 'SelectedIndex'");
    }
    OnSelectedIndexChanged(index);
}

void ListView::OnSelectedIndexChanged(int index) {
    if (!_selectable) return;
    const int count = static_cast<int>(_items.size());
    if (index >= count) return;
    if (!_multiSelect) {
        // In single selection, choosing the current index again is no change and raises nothing.
        if (index == _selectedIndex) return;
        // The index moves before any drawing, so an overridden hook already reads the new one.
        _selectedIndex = index;
        if (ListViewItem* previous = _selectedItem.Get()) ChangeSelectionItem(*previous, false);
        _selectedItem.Reset();
        if (index >= 0) {
            _selectedItem = _items[static_cast<std::size_t>(index)];
            if (_selectedItem) ChangeSelectionItem(*_selectedItem, true);
        }
    } else if (index == -1) {
        _selectedIndex = -1;
        // Drawing walks the set, so it must come before the set is cleared.
        DrawSelectedIndices(false);
        _selectedIndices.clear();
        _selectedItem.Reset();
    } else {
        // An index toggles its membership. From {1, 3}, index 3 leaves {1} with selected index 1,
        // while index 0 gives {0, 1, 3} with selected index 0.
        auto found = std::find(_selectedIndices.begin(), _selectedIndices.end(), index);
        if (found != _selectedIndices.end()) {
            // The whole set is drawn unselected while the index is still in it; the remaining ones
            // are drawn selected again at the end.
            DrawSelectedIndices(false);
            _selectedIndices.erase(found);
        } else {
            _selectedIndices.push_back(index);
        }
        // Sorting puts the lowest index at the front, where the selected index is read from.
        std::sort(_selectedIndices.begin(), _selectedIndices.end());
        if (_selectedIndices.empty()) {
            _selectedIndex = -1;
            _selectedItem.Reset();
        } else {
            _selectedIndex = _selectedIndices.front();
            _selectedItem = _items[static_cast<std::size_t>(_selectedIndex)];
        }
        DrawSelectedIndices(true);
    }
    RaiseChanged();
}

void ListView::DrawSelectedIndices(bool isSelected) {
    for (int i : _selectedIndices) {
        if (i < 0 || i >= static_cast<int>(_items.size())) continue;
        if (ListViewItem* item = _items[static_cast<std::size_t>(i)].Get())
            ChangeSelectionItem(*item, isSelected);
    }
}

void ListView::ChangeSelectionItem(ListViewItem& item, bool isSelected) {
    if (_selectable) OnSelectionItemChanged(item, isSelected);
}

void ListView::OnSelectionItemChanged(ListViewItem& item, bool isSelected) {
    if (ListViewItemActivator* activator = item.Activator()) activator->SetActive(isSelected);
}

void ListView::OnItemClick(ListViewItem* sender) {
    if (!sender) return;
    // In multiple selection a second tap has to pass, because it deselects the item.
    if (sender == _selectedItem.Get() && !_multiSelect) return;
    // An item that is in the list twice resolves to its first position; one that is not in the
    // list gives -1, which clears the selection.
    auto found = std::find(_items.begin(), _items.end(), engine::Ref<ListViewItem>(sender));
    SetSelectedIndex(found == _items.end() ? -1 : static_cast<int>(found - _items.begin()));
}

void ListView::OnAdd(ListViewItem& item) {
    _clickTokens.push_back(SubscribeClick(item));
    ChangeSelectionItem(item, false);
    _items.emplace_back(&item);
}

void ListView::OnRemove(ListViewItem& item) {
    const engine::Ref<ListViewItem> ref(&item);
    // Walks downwards so that an erase shifts only positions already checked.
    for (int i = static_cast<int>(_items.size()) - 1; i >= 0; --i) {
        if (_items[static_cast<std::size_t>(i)] == ref) OnRemove(i);
    }
}

void ListView::OnRemove(int index) {
    if (index < 0 || index >= static_cast<int>(_items.size())) return;
    const auto at = static_cast<std::size_t>(index);
    // Item and token are copied out because the erases below drop the list's own entries, and both
    // are still needed to unsubscribe.
    engine::Ref<ListViewItem> item = _items[at];
    const engine::EventToken token = _clickTokens[at];
    _items.erase(_items.begin() + index);
    _clickTokens.erase(_clickTokens.begin() + index);
    if (item) {
        item->Click().Unsubscribe(token);
        engine::DestroyImmediate(&item->GetGameObject());
    }

    bool moved = false;
    if (!_multiSelect) {
        if (_selectedIndex == index) {
            _selectedIndex = -1;
            _selectedItem.Reset();
            moved = true;
        } else if (_selectedIndex > index) {
            // The same item stays selected at its new position: with 4 selected, removing 2 gives
            // 3, and _selectedItem needs no update.
            --_selectedIndex;
            moved = true;
        }
    } else {
        const auto before = _selectedIndices;
        // Removing 3 from {1, 3, 5} leaves {1, 5}, and the shift below makes it {1, 4}. Removing 6
        // changes nothing, so no event follows.
        std::erase(_selectedIndices, index);
        for (int& i : _selectedIndices) {
            if (i > index) --i;
        }
        moved = before != _selectedIndices;
        _selectedIndex = _selectedIndices.empty() ? -1 : _selectedIndices.front();
        // The entry is already erased from _items, so the shifted index addresses the right item.
        _selectedItem = _selectedIndices.empty() ? nullptr : _items[static_cast<std::size_t>(_selectedIndex)];
    }
    if (moved) RaiseChanged();
}

void ListView::Clear() {
    // Over a copy: a Destruct may reach back into the list.
    const auto items = std::exchange(_items, {});
    const auto tokens = std::exchange(_clickTokens, {});
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (ListViewItem* item = items[i].Get()) {
            item->Click().Unsubscribe(tokens[i]);
            item->Destruct(false);
        }
    }
    _selectedItem.Reset();
    _selectedIndex = -1;
    _selectedIndices.clear();
}

void ListView::OnDestroy() {
    BaseUIComponent::OnDestroy();
    // The click handlers capture this list, and items can outlive it.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (ListViewItem* item = _items[i].Get()) item->Click().Unsubscribe(_clickTokens[i]);
    }
}

}  // namespace framework
