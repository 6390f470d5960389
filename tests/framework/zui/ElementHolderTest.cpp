/*
 * Exercises popups and element groups, which drive the elements listed in them, and the manager
 * that collects popups and passes visibility calls on to them. Tests build holders on the
 * fixture's canvas, change visibility at once or animated, step frames, and compare the recorded
 * event names with the active state. A popup hides itself when it starts, so tests step one frame
 * before recording when they want only the events of their own calls.
 */
#include <gtest/gtest.h>

#include "framework/zui/Popup.h"
#include "framework/zui/UIElementsGroup.h"
#include "framework/zui/ZUIManager.h"
#include "tests/framework/zui/ZuiFixture.h"

using framework::zui::Popup;
using framework::zui::UIElement;
using framework::zui::UIElementsGroup;
using framework::zui::ZUIManager;

namespace {

class ElementHolderTest : public zui_testing::ZuiFixture {
protected:
    // A popup holder whose one element hides in half a second.
    Popup* MakePopup(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = Panel(name, parent, {600, 800});
        auto* popup = object->AddComponent<Popup>();
        UIElement* body = Element(name + "Body", object);
        body->hidingDuration = 0.5f;
        body->showingDuration = 0.5f;
        popup->animatedElements.emplace_back(body);
        return popup;
    }
};

}  // namespace

TEST_F(ElementHolderTest, APopupHidesItselfWhenItStarts) {
    Popup* popup = MakePopup("Dialog");
    Recorder recorder;
    Record(*popup, recorder);
    Frame();
    EXPECT_FALSE(popup->visible);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    // Both events arrive within one frame although the body takes half a second to hide, so the
    // starting hide is an immediate one.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"OnHide", "OnHideComplete"}));

    Popup* quiet = MakePopup("Quiet");
    quiet->ignoreEventsOnInitialization = true;
    Recorder none;
    Record(*quiet, none);
    Frame();
    EXPECT_FALSE(quiet->GetGameObject().ActiveSelf());
    EXPECT_TRUE(none.events.empty());
}

TEST_F(ElementHolderTest, DeactivatingHideCompletesAfterItsHidingTimeAndAReShowCancelsIt) {
    Popup* popup = MakePopup("Dialog");
    Frame();
    // Shown before the recorder is attached, so the list below holds nothing but the events of the
    // hide.
    popup->ChangeVisibilityImmediate(true);
    Recorder recorder;
    Record(*popup, recorder);
    popup->ChangeVisibility(false);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"OnHide"}) << "raised at once";
    // 0.3 is short of the body's 0.5 seconds, so the object must still be active; the next step
    // brings the total to 0.55 and lets the deactivation through.
    Frame(0.3);
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    Frame(0.25);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"OnHide", "OnHideComplete"}));

    popup->ChangeVisibilityImmediate(true);
    recorder.events.clear();
    popup->ChangeVisibility(false);
    Frame(0.3);
    // The show comes 0.3 seconds into the hide. The frames after it run past the 0.5 mark, so a
    // deactivation left pending would turn the object off or add an OnHideComplete.
    popup->ChangeVisibility(true);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"OnHide", "OnShow", "OnShowComplete"}));
}

TEST_F(ElementHolderTest, ATrivialDeactivatingHideStillRaisesOnHideComplete) {
    // Kept on purpose: the scheduled deactivation raises the completion whatever the call said.
    Popup* popup = MakePopup("Dialog");
    Frame();
    popup->ChangeVisibilityImmediate(true);
    Recorder recorder;
    Record(*popup, recorder);
    // The second argument silences the call's own OnHide, yet the completion still arrives once
    // the hiding time is over.
    popup->ChangeVisibility(false, true);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"OnHideComplete"});
}

TEST_F(ElementHolderTest, ImmediateChangesRaiseBothEventsInOrderAndDeactivateOnHide) {
    Popup* popup = MakePopup("Dialog");
    Frame();
    Recorder recorder;
    Record(*popup, recorder);
    // The popup's starting hide left the object inactive, so this show has to activate it again.
    // No frame is stepped from here on: all four events are raised inside the two calls.
    popup->ChangeVisibilityImmediate(true);
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    popup->ChangeVisibilityImmediate(false);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"OnShow", "OnShowComplete", "OnHide", "OnHideComplete"}));
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

TEST_F(ElementHolderTest, WithoutElementsTheCompletionComesOneFrameLater) {
    engine::GameObject* object = Panel("Empty");
    auto* popup = object->AddComponent<Popup>();
    Frame();
    Recorder recorder;
    Record(*popup, recorder);
    popup->ChangeVisibility(true);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"OnShow"});
    // A total of zero still does not complete inside the call; OnShowComplete waits for the next
    // frame.
    EXPECT_FLOAT_EQ(popup->ShowingTime(), 0);
    Frame();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"OnShow", "OnShowComplete"}));
}

TEST_F(ElementHolderTest, MissingElementsAreDroppedAndTheLongestElementSetsTheTotals) {
    engine::GameObject* object = Panel("Group");
    auto* group = object->AddComponent<UIElementsGroup>();
    UIElement* quick = Element("Quick", object);
    quick->hidingDuration = 0.2f;
    UIElement* slow = Element("Slow", object);
    slow->hidingDuration = 0.8f;
    UIElement* gone = Element("Gone", object);
    group->animatedElements = {quick, nullptr, gone, slow};
    // Destroyed after it was listed, so the group holds one null entry and one entry whose element
    // is gone when the call comes.
    engine::DestroyImmediate(&gone->GetGameObject());
    group->ChangeVisibility(false);
    // The call itself prunes the list from four entries to two. The hiding time is the larger of
    // 0.2 and 0.8, not their sum, and does not depend on the order of the entries.
    EXPECT_EQ(group->animatedElements.size(), 2u);
    EXPECT_FLOAT_EQ(group->HidingTime(), 0.8f);
}

TEST_F(ElementHolderTest, AGroupAppliesItsStartingStateUnlessACallCameFirst) {
    struct Row {
        const char* name;
        bool prewarm;
        bool callFirst;
        bool hiddenAfterOneFrame;
    };
    const Row rows[] = {
        {"prewarmed: at once", true, false, true},
        {"not prewarmed: animated", false, false, false},
        {"a call first wins", true, true, false},
    };
    for (const Row& row : rows) {
        engine::GameObject* object = Panel(row.name);
        auto* group = object->AddComponent<UIElementsGroup>();
        group->visible = false;
        // Keeps the object active, so the hidden state shows in the element's position alone.
        group->deactivateWhileInvisible = false;
        group->prewarm = row.prewarm;
        UIElement* element = Element(std::string(row.name) + " element", object);
        group->animatedElements.emplace_back(element);
        // This call comes before the group's first frame, so the starting state of not visible
        // must not be applied over it.
        if (row.callFirst) group->ChangeVisibilityImmediate(true);
        Frame();
        // After one frame an animated hide is still on its way, so the two heights are equal only
        // when the hide was applied at once.
        const bool hidden = element->Transform().Position().y == element->OutOfScreenPosition().y;
        EXPECT_EQ(hidden, row.hiddenAfterOneFrame) << row.name;
        EXPECT_EQ(group->visible, row.callFirst) << row.name;
    }
}

TEST_F(ElementHolderTest, ManagerFindsHoldersDepthFirstAndAnnouncesEveryCall) {
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<ZUIManager>();
    manager->canvases.emplace_back(canvas->GetComponent<engine::ui::Canvas>());
    Popup* a = MakePopup("A");
    // B sits under A while C is their later neighbour. Depth first gives A, B, C; going level by
    // level would give A, C, B.
    Popup* b = MakePopup("B", &a->GetGameObject());
    Popup* c = MakePopup("C");
    EXPECT_EQ(ZUIManager::Instance(), manager);
    int initialized = 0;
    // Subscribed before the frame in which the manager gathers its popups, or the event would be
    // missed.
    manager->Initialized.Subscribe([&] { ++initialized; });
    Frame();
    ASSERT_EQ(manager->allPopups.size(), 3u);
    EXPECT_EQ(manager->allPopups[0].Get(), a);
    EXPECT_EQ(manager->allPopups[1].Get(), b);
    EXPECT_EQ(manager->allPopups[2].Get(), c);
    EXPECT_EQ(initialized, 1);

    Recorder recorder;
    Record(*a, recorder);
    std::vector<Popup*> opened;
    manager->OnAnyPopupOpened.Subscribe([&](Popup& p) { opened.push_back(&p); });
    manager->ChangeVisibilityPopup(*a, true);
    // The second call finds the popup already being shown. The manager announces it again, but the
    // popup raises no second OnShow.
    manager->ChangeVisibilityPopup(*a, true);
    EXPECT_EQ(opened, (std::vector<Popup*>{a, a}));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"OnShow"}) << "one animation, one holder event";
}

TEST_F(ElementHolderTest, TheManagerInstanceIsClearedWhenItIsDestroyed) {
    engine::GameObject* first = engine::GameObject::Create("First");
    first->AddComponent<ZUIManager>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<ZUIManager>();
    EXPECT_EQ(ZUIManager::Instance(), second) << "the last one created wins";
    engine::Destroy(&second->GetGameObject());
    // The destroy takes effect with this frame. The first manager is still alive, but the instance
    // does not fall back to it and becomes null.
    Frame();
    EXPECT_EQ(ZUIManager::Instance(), nullptr);
}
