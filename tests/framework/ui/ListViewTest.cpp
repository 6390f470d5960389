/*
 * Checks how a ListView keeps its selection, its items' check marks and its change event in step,
 * in single and in multiple mode. The fixture builds a list of tappable items, records the
 * selected index at each event and reads the marks back from the objects. Selection is changed
 * both by taps, sent as pointer clicks, and by index. The later tests remove, add and clear items,
 * where the indices have to follow the items that stay.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/ExecuteEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/StaticState.h"
#include "framework/ui/ActiveChangeListViewItemActivator.h"
#include "framework/ui/ImageChangeListViewItemActivator.h"
#include "framework/ui/ListView.h"
#include "support/EngineFixture.h"

using namespace framework;

namespace {

class ListViewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }

    // A list of `count` items laid out as a scene would: each a button with a check mark that its
    // activator shows while selected (shown to begin with, so creation must hide it).
    ListView* MakeList(int count, bool multi) {
        engine::Engine::BuildScope scope(*engine);
        auto* root = engine::GameObject::Create("List");
        std::vector<ListViewItem*> items;
        for (int i = 0; i < count; ++i) {
            auto* object = engine::GameObject::Create("Item" + std::to_string(i), root);
            object->AddComponent<engine::ui::Image>();
            object->AddComponent<engine::ui::Button>();
            auto* mark = engine::GameObject::Create("Check", object)->AddComponent<engine::ui::Image>();
            auto* activator = object->AddComponent<ActiveChangeListViewItemActivator>();
            activator->SetImage(mark);
            auto* item = object->AddComponent<ListViewItem>();
            item->SetActivator(activator);
            items.push_back(item);
            // Marks are kept in item order and pile up over all lists a test makes, so a test that
            // builds several has to clear them in between.
            marks.push_back(mark);
        }
        auto* list = root->AddComponent<ListView>();
        list->SetMultiSelect(multi);
        list->SetItems(items);
        // The index is read while the event is being raised, so a cleared selection is recorded as
        // -1.
        list->SelectedIndexChanged().Subscribe(
            [this](IListView<>& l) { events.push_back(l.SelectedIndex()); });
        return list;
    }
    static void Tap(ListViewItem* item) {
        // The click goes to the item's object through the event system, as a real one would, so
        // the wiring from button to list is tested too. Calling the list directly would skip it.
        engine::input::PointerEventData data;
        engine::input::ExecuteEvents::Execute(engine::Ref<engine::GameObject>(&item->GetGameObject()), data,
                                              engine::input::EventKind::PointerClick);
    }
    // `at` throws on a bad index, so a wrong test stops here instead of reading past the items.
    ListViewItem* Item(ListView* list, int i) { return list->Items().at(static_cast<std::size_t>(i)).Get(); }
    std::vector<bool> Marks() const {
        std::vector<bool> shown;
        // A destroyed mark counts as not shown and is not dereferenced.
        for (const auto& mark : marks) shown.push_back(mark && mark->GetGameObject().ActiveSelf());
        return shown;
    }

    std::vector<engine::Ref<engine::ui::Image>> marks;
    std::vector<int> events;
};

TEST_F(ListViewTest, ItemsPlacedInTheSceneStartUnselected) {
    ListView* list = MakeList(3, false);
    // The marks were created active, so all three being hidden shows that the items put their
    // activators into the unselected state.
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(list->SelectedIndex(), -1);
    EXPECT_EQ(list->SelectedItem(), nullptr);
}

TEST_F(ListViewTest, SingleSelectionIgnoresRequestsThatChangeNothing) {
    ListView* list = MakeList(3, false);
    struct Step {
        const char* name;
        std::function<void()> act;
        int selected;
        std::vector<int> events;
    };
    // The steps run in order on one list, each starting from the state the last one left. `events`
    // holds everything raised since the start, so a step that changes nothing repeats the list of
    // the step before. Index 3 is one past the last item and is ignored without an error, and a
    // tap on the selected item does not unselect it.
    const std::vector<Step> steps = {
        {"-1 with nothing selected", [&] { list->SetSelectedIndex(-1); }, -1, {}},
        {"past the end", [&] { list->SetSelectedIndex(3); }, -1, {}},
        {"a tap selects", [&] { Tap(Item(list, 1)); }, 1, {1}},
        {"the same index again", [&] { list->SetSelectedIndex(1); }, 1, {1}},
        {"a tap on the selected item", [&] { Tap(Item(list, 1)); }, 1, {1}},
        {"another index moves the mark", [&] { list->SetSelectedIndex(2); }, 2, {1, 2}},
        {"-1 clears", [&] { list->SetSelectedIndex(-1); }, -1, {1, 2, -1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(list->SelectedIndex(), step.selected);
        EXPECT_EQ(events, step.events);
        // With -1 selected no index matches, so all marks must be hidden.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Marks()[i], i == step.selected) << i;
        EXPECT_EQ(list->SelectedItem(), step.selected < 0 ? nullptr : Item(list, step.selected));
    }
}

TEST_F(ListViewTest, AnIndexBelowMinusOneIsAnArgumentError) {
    ListView* list = MakeList(2, false);
    // Something is selected first, to show that the failed call leaves the selection as it was.
    list->SetSelectedIndex(0);
    try {
        list->SetSelectedIndex(-2);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "InvalidArgument=Value of '-2' is not valid for 'SelectedIndex'");
    }
    EXPECT_EQ(list->SelectedIndex(), 0);
}

TEST_F(ListViewTest, MultipleSelectionKeepsASortedSetAndNamesItsLowest) {
    ListView* list = MakeList(4, true);
    // The higher item is tapped first, so the sorted result cannot come from the order of the
    // taps. The first tap raises 3 and the second raises 1, now the lowest.
    Tap(Item(list, 3));
    Tap(Item(list, 1));
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{1, 3}));
    EXPECT_EQ(list->SelectedIndex(), 1);
    EXPECT_EQ(list->SelectedItem(), Item(list, 1));
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false, true}));
    // In multiple mode a second tap takes the item out again, and the lowest index left becomes
    // the selected one.
    Tap(Item(list, 1));
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{3}));
    EXPECT_EQ(list->SelectedIndex(), 3);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, true}));
    list->SetSelectedIndex(-1);
    EXPECT_TRUE(list->SelectedIndices().empty());
    EXPECT_EQ(list->SelectedItem(), nullptr);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(events, (std::vector<int>{3, 1, 3, -1})) << "the clearing still raises";
}

TEST_F(ListViewTest, WhileNotSelectableNothingChangesOrIsRaised) {
    ListView* list = MakeList(3, false);
    list->SetSelectedIndex(0);
    list->SetSelectable(false);
    // Both ways in are tried, the tap and the index. The one recorded event comes from before the
    // list was locked.
    Tap(Item(list, 2));
    list->SetSelectedIndex(1);
    EXPECT_EQ(list->SelectedIndex(), 0);
    EXPECT_EQ(events, std::vector<int>{0});
}

TEST_F(ListViewTest, ADisabledItemIgnoresTapsButCanBeSelected) {
    ListView* list = MakeList(2, false);
    // Disabling an item stops its taps but does not bar it from being selected by index.
    Item(list, 1)->SetItemEnabled(false);
    Tap(Item(list, 1));
    EXPECT_EQ(list->SelectedIndex(), -1);
    list->SetSelectedIndex(1);
    EXPECT_EQ(list->SelectedItem(), Item(list, 1));
}

TEST_F(ListViewTest, RemovingASelectedItemTakesItOutOfTheSelection) {
    struct Row {
        const char* name;
        bool multi;
        std::vector<int> select;
        int remove;
        std::vector<int> indices;
        int selected;
        bool raised;
    };
    // In single mode SelectedIndices stays empty even with an item selected, hence the {} beside a
    // selected 1. Removing item 0 while 2 is selected moves the index to 1 and raises, although
    // the item is the same. In multiple mode {0, 3} without item 2 becomes {0, 2}: the lowest
    // index is unchanged, yet the changed set raises the event.
    const std::vector<Row> rows = {
        {"single: the selected one", false, {2}, 2, {}, -1, true},
        {"single: one before it shifts the index down", false, {2}, 0, {}, 1, true},
        {"single: one after it changes nothing", false, {1}, 3, {}, 1, false},
        {"multiple: a selected one; the higher ones shift", true, {1, 3}, 1, {2}, 2, true},
        {"multiple: one between moves the higher", true, {0, 3}, 2, {0, 2}, 0, true},
        {"multiple: one after all changes nothing", true, {0, 1}, 3, {0, 1}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListView* list = MakeList(4, row.multi);
        // In multiple mode setting an index adds it to the selection, so two calls select two
        // items.
        for (int i : row.select) list->SetSelectedIndex(i);
        engine::Ref<ListViewItem> removed(Item(list, row.remove));
        // Finds the item that should be selected afterwards, and must do so before the removal. An
        // expected index at or above the removed one belonged to the next item up: in the second
        // row 1 >= 0, so it is item 2; in the third 1 < 3, so it stays item 1.
        engine::Ref<ListViewItem> keptSelected(
            row.selected < 0 ? nullptr : Item(list, row.selected + (row.selected >= row.remove)));
        events.clear();
        list->Remove(row.remove);
        // No frame has run since the removal, so the item cannot have been left for the end of the
        // frame.
        EXPECT_FALSE(removed) << "destroyed at once";
        EXPECT_EQ(list->Items().size(), 3u);
        EXPECT_EQ(list->SelectedIndex(), row.selected);
        EXPECT_EQ(list->SelectedIndices(), row.indices);
        EXPECT_EQ(list->SelectedItem(), keptSelected.Get());
        EXPECT_EQ(events.size(), row.raised ? 1u : 0u);
        list->Remove(7);
        list->Remove(-1);
        EXPECT_EQ(list->Items().size(), 3u) << "out-of-range removals are ignored";
        // The next row builds its own list, so this one and its marks go first.
        engine::DestroyImmediate(&list->GetGameObject());
        marks.clear();
    }
}

TEST_F(ListViewTest, AddingAndRemovingByItemWiresTheTaps) {
    ListView* list = MakeList(1, false);
    auto* object = engine::GameObject::Create("Extra", &list->GetGameObject());
    object->AddComponent<engine::ui::Button>();
    auto* on = engine::GameObject::Create("On", object)->AddComponent<engine::ui::Image>();
    auto* off = engine::GameObject::Create("Off", object)->AddComponent<engine::ui::Image>();
    auto* activator = object->AddComponent<ImageChangeListViewItemActivator>();
    activator->SetImages(on, off);
    auto* extra = object->AddComponent<ListViewItem>();
    extra->SetActivator(activator);
    // The list is already running when the item joins. Adding it must put its activator into the
    // unselected state, with the off image shown and the on image hidden, and connect its taps.
    list->Add(*extra);
    EXPECT_FALSE(on->GetGameObject().ActiveSelf());
    EXPECT_TRUE(off->GetGameObject().ActiveSelf());
    Tap(extra);
    // The list already held one item, so the added one has index 1.
    EXPECT_EQ(list->SelectedIndex(), 1);
    EXPECT_TRUE(on->GetGameObject().ActiveSelf());
    EXPECT_FALSE(off->GetGameObject().ActiveSelf());
    engine::Ref<ListViewItem> ref(extra);
    // Removal by item works like removal by index: the item is destroyed at once, and being
    // selected it leaves the selection at -1.
    list->Remove(*extra);
    EXPECT_FALSE(ref);
    EXPECT_EQ(list->SelectedIndex(), -1);
    EXPECT_EQ(list->Items().size(), 1u);
}

TEST_F(ListViewTest, ClearDestructsTheItemsAndResetsTheSelectionQuietly) {
    ListView* list = MakeList(3, true);
    list->SetSelectedIndex(0);
    list->SetSelectedIndex(2);
    engine::Ref<ListViewItem> first(Item(list, 0));
    // Forgets the events of the two selections, so that what follows can come only from Clear.
    events.clear();
    list->Clear();
    // Unlike Remove, Clear leaves the items marked as destroyed until the next frame, so the
    // reference can still be followed here and turns false only after the step below.
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_TRUE(list->Items().empty());
    EXPECT_TRUE(list->SelectedIndices().empty());
    EXPECT_EQ(list->SelectedIndex(), -1);
    EXPECT_EQ(list->SelectedItem(), nullptr);
    // Clearing raises nothing although the selection goes to -1, whereas SetSelectedIndex(-1)
    // would raise.
    EXPECT_TRUE(events.empty());
    engine->Step(engine::Engine::FrameInterval);
    EXPECT_FALSE(first);
}

}  // namespace
