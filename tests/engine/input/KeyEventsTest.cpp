// Keys from the input queue reach the selected object's handler, or the ones up from it; what no
// handler uses goes to the application's listeners, where F12 opens the developer panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiFixture.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"

using namespace engine;
using namespace engine::input;

namespace {

// Writes what it heard into a shared journal; uses the key when told to.
class KeyListener final : public Component, public IKeyDownHandler, public IKeyUpHandler {
public:
    // Has to be set before a key arrives, since Hear uses it without a null check. Listen does
    // this.
    std::vector<std::string>* journal = nullptr;
    // When false, the key is heard but left unused, so it travels on to the UnhandledKey
    // listeners.
    bool use = false;
    void OnKeyDown(KeyEventData& data) override { Hear("down", data); }
    void OnKeyUp(KeyEventData& data) override { Hear("up", data); }

private:
    // Builds one journal line from the object's name, the direction, the key and then the
    // modifiers and repeat mark, as in "Field down Z+shift+ctrl repeat". Shift comes before
    // control whatever the order in which they were given.
    void Hear(const char* what, KeyEventData& data) {
        std::string line = GetGameObject().Name() + " " + what + " " + std::string(KeyName(data.key));
        if (data.Has(ShiftModifier)) line += "+shift";
        if (data.Has(ControlModifier)) line += "+ctrl";
        if (data.repeat) line += " repeat";
        journal->push_back(line);
        if (use) data.Use();
    }
};

// The members are public because the row lambdas reach them through a KeyEventsTest reference, and
// protected access from the derived test class would not allow that.
class KeyEventsTest : public uitest::UiFixture {
public:
    void SetUp() override {
        // Comes first because the boxes below need the canvas that the base fixture sets up.
        UiFixture::SetUp();
        parent = Box("Panel", canvasObject, {0, 0, 500, 500});
        child = Box("Field", parent, {10, 10, 100, 100});
        // Application lines go into the same journal as the handlers' lines, so one comparison
        // checks both who heard a key and in what order. SetUp runs again for each row, and a row
        // expects a single "app" line, so the subscription must not survive TearDown.
        EventSystem::Current().UnhandledKey.Subscribe(
            [this](const KeyEventData& data) { journal.push_back("app " + std::string(KeyName(data.key))); });
    }
    KeyListener* Listen(GameObject* object, bool use = false) {
        auto* listener = object->AddComponent<KeyListener>();
        listener->journal = &journal;
        listener->use = use;
        return listener;
    }
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    std::vector<std::string> journal;
};

TEST_F(KeyEventsTest, KeysReachTheirHandler) {
    using Steps = std::vector<std::string>;
    struct Row {
        const char* name;
        // Builds the row's listeners and selection on a fresh fixture. Input queued here is
        // handled by the frame stepped before the journal is cleared.
        std::function<void(KeyEventsTest&)> arrange;
        std::function<void()> send;
        // The complete journal in order, so an extra line fails the row as much as a missing one.
        Steps heard;
    };
    const Row rows[] = {
        {"the selected object's own handler",
         [](KeyEventsTest& t) {
             t.Listen(t.child, true);
             EventSystem::Current().SetSelectedGameObject(t.child);
         },
         [] { Input::QueueKeyDown(KeyCode::A); },
         {"Field down A"}},
        {"the handler up from a selected object without one",
         [](KeyEventsTest& t) {
             t.Listen(t.parent, true);
             EventSystem::Current().SetSelectedGameObject(t.child);
         },
         [] { Input::QueueKeyDown(KeyCode::Return); },
         {"Panel down Return"}},
        {"down and up in order, with modifiers and repeats",
         [](KeyEventsTest& t) {
             t.Listen(t.child, true);
             EventSystem::Current().SetSelectedGameObject(t.child);
         },
         [] {
             // Modifiers travel with each queued event and are not tracked between them: the
             // release is queued with shift alone, so its line has no "+ctrl".
             Input::QueueKeyDown(KeyCode::Z, ShiftModifier | ControlModifier);
             Input::QueueKeyDown(KeyCode::Z, ShiftModifier | ControlModifier, true);
             Input::QueueKeyUp(KeyCode::Z, ShiftModifier);
         },
         {"Field down Z+shift+ctrl", "Field down Z+shift+ctrl repeat", "Field up Z+shift"}},
        {"nothing selected: the application hears it",
         [](KeyEventsTest& t) { t.Listen(t.child, true); },
         [] { Input::QueueKeyDown(KeyCode::F5); },
         {"app F5"}},
        {"a handler that leaves the key unused passes it on",
         [](KeyEventsTest& t) {
             t.Listen(t.child, false);
             EventSystem::Current().SetSelectedGameObject(t.child);
         },
         [] { Input::QueueKeyDown(KeyCode::Escape); },
         {"Field down Escape", "app Escape"}},
        {"a selected object gone inactive selects nothing",
         [](KeyEventsTest& t) {
             t.Listen(t.child, true);
             EventSystem::Current().SetSelectedGameObject(t.child);
             // Deactivated after it was selected, so the selection has to be checked when the key
             // is delivered and not just when it is set.
             t.child->SetActive(false);
         },
         [] { Input::QueueKeyDown(KeyCode::B); },
         {"app B"}},
        {"a switched-off event system delivers nothing",
         [](KeyEventsTest& t) {
             t.Listen(t.child, true);
             EventSystem::Current().SetSelectedGameObject(t.child);
             // The application's listener is silent as well, hence the empty list.
             EventSystem::Current().SetEnabled(false);
         },
         [] { Input::QueueKeyDown(KeyCode::C); },
         {}},
        {"a press selects what it pressed",
         [](KeyEventsTest& t) {
             t.Listen(t.child, true);
             // The image gives the pointer something to hit. The field covers 10 to 110 on both
             // axes, so the press at (50, 50) lands on it and selects it with no call to
             // SetSelectedGameObject.
             t.child->AddComponent<ui::Image>();
             Input::QueuePointerDown(Input::MousePointer, {50, 50});
             Input::QueuePointerUp(Input::MousePointer, {50, 50});
         },
         [] { Input::QueueKeyDown(KeyCode::Space); },
         {"Field down Space"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework has already called SetUp once and will call TearDown once at the end.
        // Tearing down first keeps the calls paired while giving each row a new engine setup.
        TearDown();
        SetUp();
        row.arrange(*this);
        // Lets the arranged state settle and handles any pointer input queued by it, so that what
        // follows comes from send alone.
        engine->StepFrames(1);
        journal.clear();
        row.send();
        EXPECT_TRUE(journal.empty()) << "queued for the next input phase";
        engine->StepFrames(1);
        EXPECT_EQ(journal, row.heard);
    }
}

TEST_F(KeyEventsTest, F12OpensTheDeveloperPanelOnlyWithDeveloperOptionsOn) {
    struct Row {
        const char* name;
        bool developerOptions;
        KeyCode key;
        bool shown;
    };
    const Row rows[] = {
        {"F12 with developer options on", true, KeyCode::F12, true},
        {"F12 with them off", false, KeyCode::F12, false},
        {"another function key", true, KeyCode::F11, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        sdk::SdkSettings settings;
        settings.developerOptions = row.developerOptions;
        // Fetched anew in each row, after SetUp, because the engine has been set up again since
        // the last one.
        auto& panel = engine->GetSystem<sdk::DeveloperOptions>();
        panel.Configure(settings);
        Input::QueueKeyDown(row.key);
        // Press and release are handled in the same frame, so the release must not close the panel
        // that the press opened.
        Input::QueueKeyUp(row.key);
        engine->StepFrames(1);
        EXPECT_EQ(panel.IsShown(), row.shown);
    }
}

TEST_F(KeyEventsTest, AKeyAHandlerUsesNeverOpensThePanel) {
    sdk::SdkSettings settings;
    settings.developerOptions = true;
    auto& panel = engine->GetSystem<sdk::DeveloperOptions>();
    panel.Configure(settings);
    Listen(child, true);
    EventSystem::Current().SetSelectedGameObject(child);
    Input::QueueKeyDown(KeyCode::F12);
    engine->StepFrames(1);
    // The journal has no "app F12" line, which shows that the used key was not passed on to the
    // application's listeners. Developer options are on here, so the handler's use of the key is
    // what keeps the panel closed.
    EXPECT_EQ(journal, std::vector<std::string>{"Field down F12"});
    EXPECT_FALSE(panel.IsShown());
}

}  // namespace
