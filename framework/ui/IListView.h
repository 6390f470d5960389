#pragma once

#include "engine/core/Event.h"

namespace framework {

template <typename TViewItem = void>
class IListView;

// A list with a selected index: -1 is no selection, below -1 is an argument error.
template <>
class IListView<void> {
public:
    virtual ~IListView() = default;
    // Raised after every accepted change of the selection.
    virtual engine::Event<IListView<>&>& SelectedIndexChanged() = 0;
    virtual int SelectedIndex() const = 0;
    virtual void SetSelectedIndex(int index) = 0;
    virtual void Remove(int index) = 0;
    virtual void Clear() = 0;
};

// The list over its item type.
template <typename TViewItem>
class IListView : public IListView<void> {
public:
    using IListView<void>::Remove;
    // None while nothing is selected.
    virtual TViewItem* SelectedItem() const = 0;
    virtual void Add(TViewItem& item) = 0;
    virtual void Remove(TViewItem& item) = 0;
};

}  // namespace framework
