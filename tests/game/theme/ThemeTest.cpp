/*
 * Checks that a theme choice kept in a key-value store reaches the colours of images and texts.
 * ThemeManager is used through static calls, so the fixture hands it a new store in a temporary
 * folder before each test. A test then builds themed objects under the canvas, switches with
 * SetTheme and reads the colour back from the Image or Text beside the themed component. No frame
 * passes between a switch and the colour check, so active components have to be recoloured within
 * the SetTheme call itself.
 */
#include <gtest/gtest.h>

#include "engine/files/TempFolder.h"
#include "engine/storage/DeviceKeys.h"
#include "engine/ui/Text.h"
#include "framework/text/TextMeshProInitializer.h"
#include "framework/text/TextMeshProInitializerData.h"
#include "game/theme/ThemeManager.h"
#include "game/theme/ThemedImageColor.h"
#include "game/theme/ThemedInitializedTextColor.h"
#include "game/theme/ThemedTextColor.h"
#include "tests/game/GameFixture.h"

using game::ThemeManager;
using game::ThemeMode;

namespace {

// Red, green and blue all differ between the two, so a component left on the wrong colour cannot
// pass a comparison.
constexpr engine::Color Day{0.9f, 0.9f, 0.9f, 1};
constexpr engine::Color Night{0.1f, 0.1f, 0.2f, 1};

class ThemeTest : public game_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        store = std::make_shared<engine::KeyValueStore>(folder / "store.db");
        ThemeManager::UseStore(store);
    }
    // The fixture gives up its reference after the base teardown, so the store outlives whatever
    // that teardown destroys.
    void TearDown() override {
        GameFixture::TearDown();
        store.reset();
    }
    game::ThemedImageColor* Themed(const std::string& name) {
        // The scope lasts until the return, so both colours are assigned before it closes. Tests
        // read the colour straight after this call and expect it to be right already.
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create(name, canvas);
        // ColorOf dereferences this Image without a check, so it has to sit on the same object as
        // the themed component.
        object->AddComponent<engine::ui::Image>();
        auto* themed = object->AddComponent<game::ThemedImageColor>();
        themed->light = Day;
        themed->dark = Night;
        return themed;
    }
    static engine::Color ColorOf(const game::ThemedImageColor& themed) {
        return themed.GetGameObject().GetComponent<engine::ui::Image>()->GetColor();
    }

    // Declared before the store because members are destroyed in reverse order: the folder goes
    // after the fixture's handle on the file inside it.
    test::TempFolder folder;
    std::shared_ptr<engine::KeyValueStore> store;
};

}  // namespace

TEST_F(ThemeTest, AFreshInstallIsLightAndAStoredValueOtherThanOneLooksLight) {
    EXPECT_EQ(ThemeManager::Current(), ThemeMode::Light);
    // Written straight to the store, past SetTheme, and before the panel exists, so the panel's
    // first colour shows how a 2 is treated. Only the look is checked for it, not what Current
    // returns.
    store->Device().SetInt(ThemeManager::ThemeKey, 2);
    auto* themed = Themed("Panel");
    EXPECT_EQ(ColorOf(*themed), Day);
    store->Device().SetInt(ThemeManager::ThemeKey, 1);
    EXPECT_EQ(ThemeManager::Current(), ThemeMode::Dark) << "read on every access";
}

TEST_F(ThemeTest, SetThemeStoresAndAnnouncesOnlyAChange) {
    std::vector<ThemeMode> changes;
    ThemeManager::ThemeChanged().Subscribe([&](ThemeMode mode) { changes.push_back(mode); });
    ThemeManager::SetTheme(ThemeMode::Dark);
    // The second call asks for the theme already in force, so the list must still hold a single
    // Dark afterwards.
    ThemeManager::SetTheme(ThemeMode::Dark);
    EXPECT_EQ(changes, std::vector<ThemeMode>{ThemeMode::Dark});
    EXPECT_EQ(store->Device().GetInt(ThemeManager::ThemeKey), 1);
    ThemeManager::SetCurrent(ThemeMode::Light);
    EXPECT_EQ(changes.size(), 1u) << "writing Current announces nothing";
    EXPECT_EQ(ThemeManager::Current(), ThemeMode::Light);
}

TEST_F(ThemeTest, ActiveComponentsFollowAndInactiveOnesCatchUpWhenActiveAgain) {
    auto* active = Themed("Active");
    auto* resting = Themed("Resting");
    // Deactivated while light, so it misses the switch and keeps Day until it is activated again.
    // The last switch back to light then shows that it listens once more and has not just caught
    // up once.
    resting->GetGameObject().SetActive(false);
    ThemeManager::SetTheme(ThemeMode::Dark);
    EXPECT_EQ(ColorOf(*active), Night);
    EXPECT_EQ(ColorOf(*resting), Day) << "not called while inactive";
    resting->GetGameObject().SetActive(true);
    EXPECT_EQ(ColorOf(*resting), Night);
    auto* late = Themed("Late");
    EXPECT_EQ(ColorOf(*late), Night) << "a new one shows the look at once";
    ThemeManager::SetTheme(ThemeMode::Light);
    EXPECT_EQ(ColorOf(*resting), Day);
    EXPECT_EQ(ColorOf(*late), Day);
}

TEST_F(ThemeTest, ADestroyedComponentIsNoLongerCalled) {
    auto* themed = Themed("Gone");
    engine::Destroy(&themed->GetGameObject());
    // The frame lets the destruction take effect before the theme changes. Zero listeners also
    // means that nothing else is subscribed at this point.
    Frame();
    ThemeManager::SetTheme(ThemeMode::Dark);
    EXPECT_EQ(ThemeManager::ThemeChanged().ListenerCount(), 0u);
}

TEST_F(ThemeTest, ATextColourFollowsTheTextOnItsObject) {
    engine::ui::Text* text = nullptr;
    {
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create("Label", canvas);
        text = object->AddComponent<engine::ui::Text>();
        // No reference to the text is assigned: the component has to find the Text on its own
        // object.
        auto* themed = object->AddComponent<game::ThemedTextColor>();
        themed->light = Day;
        themed->dark = Night;
    }
    EXPECT_EQ(text->GetColor(), Day);
    ThemeManager::SetTheme(ThemeMode::Dark);
    EXPECT_EQ(text->GetColor(), Night);
}

TEST_F(ThemeTest, TheManagerSurvivesSceneChangesAndClearsItsInstance) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    // The manager sits on a child, yet the root is what must end up in the persistent scene, since
    // a child stays with its parent. Destroying that root later takes the manager with it and must
    // leave Instance null.
    auto* manager = engine::GameObject::Create("Theme", root)->AddComponent<ThemeManager>();
    EXPECT_EQ(ThemeManager::Instance(), manager);
    Frame();
    EXPECT_EQ(root->GetScene(), &engine->PersistentScene());
    engine::Destroy(root);
    Frame();
    EXPECT_EQ(ThemeManager::Instance(), nullptr);
}

TEST_F(ThemeTest, WithoutAStoreTheChoiceLastsForTheRunAndThatIsLoggedOnce) {
    // Takes away the store that SetUp supplied. SetTheme and Current both run without one
    // afterwards, yet the message may appear just once.
    ThemeManager::UseStore(nullptr);
    ThemeManager::SetTheme(ThemeMode::Dark);
    EXPECT_EQ(ThemeManager::Current(), ThemeMode::Dark);
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts the matching lines, where Logged would only tell
    // that there is one.
    for (const auto& line : logs) lines += line.message.find("no key-value store") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(ThemeTest, AnInitializedTextFollowsOnceItExistsAndAgainAfterBeingDisabled) {
    framework::TextMeshProInitializerData::Register();
    engine::GameObject* object = nullptr;
    {
        engine::Engine::BuildScope build(*engine);
        object = engine::GameObject::Create("Timer", canvas);
        auto* initializer = object->AddComponent<framework::TextMeshProInitializer>();
        initializer->SetText("02:00");
        auto* themed = object->AddComponent<game::ThemedInitializedTextColor>();
        themed->light = Day;
        themed->dark = Night;
        themed->textMeshProInitializer = initializer;
    }
    // Switched while there is no text to colour, so the Night seen after the frame must come from
    // reading the current theme when the text appears, not from this announcement.
    ThemeManager::SetTheme(ThemeMode::Dark);
    EXPECT_EQ(object->GetComponent<engine::ui::Text>(), nullptr) << "built when the initialiser starts";
    Frame();
    auto* text = object->GetComponent<engine::ui::Text>();
    // Stops the test here if the text was not built, because the lines below dereference it.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetColor(), Night) << "the current theme as soon as the text exists";
    object->SetActive(false);
    ThemeManager::SetTheme(ThemeMode::Light);
    EXPECT_EQ(text->GetColor(), Night);
    object->SetActive(true);
    EXPECT_EQ(text->GetColor(), Day) << "enabled again, it catches up";
    ThemeManager::SetTheme(ThemeMode::Dark);
    EXPECT_EQ(text->GetColor(), Night) << "and follows";
}
