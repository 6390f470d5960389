#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shapes.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/StaticState.h"
#include "framework/text/TextMeshProSpriteManager.h"
#include "support/EngineFixture.h"

using namespace framework;
using Icon = TextMeshProSpriteManager::Icon;

namespace {

class TextMeshProSpriteManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        // Every request is noted and left open until a test completes it. The cancellation token
        // is ignored on purpose of the setup: a cancelled request can still be answered, and the
        // manager has to discard that answer.
        TextMeshProSpriteManager::SetIconSource([this](const std::string& name, engine::CancellationToken) {
            requested.push_back(name);
            return pending[name].emplace_back(std::make_unique<engine::CompletionSource<Icon>>())->GetTask();
        });
        engine::Engine::BuildScope scope(*engine);
        auto* object = engine::GameObject::Create("Rewards");
        object->Transform().SetSizeDelta({900, 120});
        text = object->AddComponent<engine::ui::Text>();
        text->SetFontSize(60);
        std::vector<engine::ui::Image*> overlays;
        for (int i = 0; i < 4; ++i) {
            auto* image = engine::GameObject::Create("Icon" + std::to_string(i), object)
                              ->AddComponent<engine::ui::Image>();
            // Differs from both icons, so an overlay that still shows it has received none.
            image->SetSprite(blank);
            overlays.push_back(image);
            images.emplace_back(image);
        }
        manager = object->AddComponent<TextMeshProSpriteManager>();
        manager->SetTextComponent(text);
        manager->SetImages(overlays);
    }
    void TearDown() override {
        // Drops the open requests while the engine still exists.
        pending.clear();
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }
    void Frames(int n) { engine->StepFrames(n); }
    // request counts the requests for this one name since pending was last cleared. A name or
    // number that was never asked for throws. The frame afterwards gives the waiting manager its
    // chance to go on.
    void Deliver(const std::string& name, std::size_t request = 0) {
        pending[name].at(request)->TrySetResult(icons.at(name));
        Frames(1);
    }
    // Looks at each overlay's own flag and not at its parents, so an overlay switched on under an
    // inactive text would still be counted.
    int Shown() const {
        int n = 0;
        for (const auto& image : images) n += image->GetGameObject().ActiveSelf() ? 1 : 0;
        return n;
    }
    // The pointers lead into the text's current layout, so use them before it is laid out again.
    std::vector<const engine::ui::CharacterInfo*> Placeholders() const {
        std::vector<const engine::ui::CharacterInfo*> out;
        for (const auto& c : text->LaidOut().characters) {
            if (c.kind == engine::ui::TextElementKind::Sprite) out.push_back(&c);
        }
        return out;
    }

    Icon blank = engine::render::Shapes::Circle(8);
    std::map<std::string, Icon> icons{{"coin", engine::render::Shapes::Circle(32)},
                                      {"hint", engine::render::Shapes::RoundedRect(32, 32, 6)}};
    // A list per name, because the same icon can be asked for more than once.
    std::map<std::string, std::vector<std::unique_ptr<engine::CompletionSource<Icon>>>> pending;
    std::vector<std::string> requested;
    engine::ui::Text* text = nullptr;
    std::vector<engine::Ref<engine::ui::Image>> images;
    TextMeshProSpriteManager* manager = nullptr;
};

TEST_F(TextMeshProSpriteManagerTest, TwoTagsGetTwoOverlaysOverTheirPlaceholdersInTagOrder) {
    EXPECT_EQ(Shown(), 0) << "hidden when created";
    manager->SetText("+5 <sprite name=coin> +2 <sprite name=hint>");
    // Both names give way to the same default sprite; the real ones are kept aside, in tag order.
    EXPECT_EQ(text->GetText(), "+5 <sprite name=default> +2 <sprite name=default>");
    EXPECT_EQ(manager->SpriteNames(), (std::vector<std::string>{"coin", "hint"}));
    // Layout takes the first frame and placement the second, which is why other tests step two
    // frames after SetText.
    Frames(1);  // laid out
    ASSERT_EQ(Placeholders().size(), 2u) << "the placeholder reserves the room";
    EXPECT_EQ(Shown(), 0) << "placed a frame after the layout";
    Frames(1);
    ASSERT_EQ(Shown(), 2);
    EXPECT_EQ(requested, (std::vector<std::string>{"coin", "hint"}));
    for (int k = 0; k < 2; ++k) {
        const auto* glyph = Placeholders()[static_cast<std::size_t>(k)];
        // The corners are local to the text, so their midpoint is carried into the world before it
        // is compared with the overlay.
        const engine::Vector3 centre = text->Transform().TransformPoint(
            {(glyph->bottomLeft + glyph->topRight).x / 2, (glyph->bottomLeft + glyph->topRight).y / 2, 0});
        const auto& rect = images[static_cast<std::size_t>(k)]->Transform();
        EXPECT_NEAR(rect.Position().x, centre.x, 0.01f) << k;
        EXPECT_NEAR(rect.Position().y, centre.y, 0.01f) << k;
        EXPECT_NEAR(rect.Size().x, glyph->topRight.x - glyph->bottomLeft.x, 0.01f) << k;
    }
    EXPECT_LT(images[0]->Transform().Position().x, images[1]->Transform().Position().x);
    EXPECT_TRUE(Logged(engine::LogType::Info, "Sprite Position: ("));
    // Answered in reverse. Each icon must land on the overlay that asked for it, not on the next
    // one free.
    Deliver("hint");
    Deliver("coin");
    EXPECT_EQ(images[0]->GetSprite(), icons["coin"]);
    EXPECT_EQ(images[1]->GetSprite(), icons["hint"]);
}

TEST_F(TextMeshProSpriteManagerTest, TagsAreMatchedOnlyWhenWellFormed) {
    // written is the text after the swap. In the rows with a malformed tag it equals the input, so
    // the tag stays as it was typed.
    struct Row {
        const char* name;
        const char* text;
        const char* written;
        int overlays;
    };
    const std::vector<Row> rows = {
        {"no tags", "Level 12", "Level 12", 0},
        {"the same icon twice", "<sprite name=coin>x<sprite name=coin>",
         "<sprite name=default>x<sprite name=default>", 2},
        {"a name with a space", "<sprite name=big coin>", "<sprite name=big coin>", 0},
        {"no closing bracket at the end", "10 <sprite name=coin", "10 <sprite name=coin", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        requested.clear();
        manager->SetText(row.text);
        EXPECT_EQ(text->GetText(), row.written);
        Frames(2);
        // The row before showed two overlays, so a zero here also means that new text hides the
        // old ones.
        EXPECT_EQ(Shown(), row.overlays);
        ASSERT_EQ(requested.size(), static_cast<std::size_t>(row.overlays));
        for (int k = 0; k < row.overlays; ++k) {
            // k serves as the place in the row and as the number of the request for that name.
            // This works because the one row with overlays asks for coin twice; two different
            // names would both need 0.
            Deliver(requested[static_cast<std::size_t>(k)], static_cast<std::size_t>(k));
            EXPECT_EQ(images[static_cast<std::size_t>(k)]->GetSprite(),
                      icons[requested[static_cast<std::size_t>(k)]]);
        }
        pending.clear();
    }
}

TEST_F(TextMeshProSpriteManagerTest, ClearLeavesTheOverlaysWithoutTheIconsStillLoading) {
    manager->SetText("<sprite name=coin> and <sprite name=hint>");
    Frames(2);
    Deliver("coin");
    // Comes between the two answers: the coin that has landed stays, while the hint still under
    // way must be dropped. The overlays themselves remain visible.
    manager->Clear();
    Deliver("hint");
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(images[0]->GetSprite(), icons["coin"]);
    EXPECT_EQ(images[1]->GetSprite(), blank);
}

TEST_F(TextMeshProSpriteManagerTest, ANewPlacementCancelsTheRequestsOfTheLastOne) {
    manager->SetText("<sprite name=coin>");
    Frames(2);
    manager->SetText("<sprite name=hint>");  // rewrites to the same text: laid out again at once
    Frames(1);
    ASSERT_EQ(requested, (std::vector<std::string>{"coin", "hint"}));
    // An answer to the cancelled request. The same overlay now waits for hint, and taking this one
    // would show the wrong icon.
    Deliver("coin");
    EXPECT_EQ(images[0]->GetSprite(), blank) << "the old icon never lands";
    Deliver("hint");
    EXPECT_EQ(images[0]->GetSprite(), icons["hint"]);
}

TEST_F(TextMeshProSpriteManagerTest, TagsBeyondTheOverlaysAreSkippedWithAWarning) {
    std::string many;
    for (int i = 0; i < 20; ++i) many += "<sprite name=coin>";
    manager->SetText(many);
    Frames(2);
    EXPECT_EQ(Shown(), 4);
    // The 16 tags without an overlay aren't even asked for.
    EXPECT_EQ(requested.size(), 4u);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "20 sprite tags but 4 overlay images"));
    Frames(3);
}

TEST_F(TextMeshProSpriteManagerTest, AnInactiveTextIsRewrittenButGetsNoOverlay) {
    manager->GetGameObject().SetActive(false);
    manager->SetText("<sprite name=coin>");
    EXPECT_EQ(text->GetText(), "<sprite name=default>");
    // Forces a layout although the object is inactive; even that must not place an overlay or ask
    // for an icon.
    text->ForceMeshUpdate();
    Frames(2);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(requested.empty());
    EXPECT_FALSE(Logged(engine::LogType::Info, "Sprite Position"));
    manager->GetGameObject().SetActive(true);  // laid out again when shown, and placed then
    Frames(2);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(requested, std::vector<std::string>{"coin"});
}

TEST_F(TextMeshProSpriteManagerTest, WithoutAnIconSourceOverlaysKeepTheirSprite) {
    // With nobody to ask, the overlay is still placed and shown, just with the sprite it had.
    TextMeshProSpriteManager::SetIconSource(nullptr);
    manager->SetText("<sprite name=coin>");
    Frames(2);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(images[0]->GetSprite(), blank);
}

TEST_F(TextMeshProSpriteManagerTest, AFailedOrDestroyedRequestTouchesNothing) {
    manager->SetText("<sprite name=coin><sprite name=hint>");
    Frames(2);
    // The failure has to end inside the manager, leaving the overlay as it was and the next frame
    // undisturbed.
    pending["coin"][0]->TrySetException(std::make_exception_ptr(std::runtime_error("no such icon")));
    Frames(1);
    EXPECT_EQ(images[0]->GetSprite(), blank);
    // The overlays are children of this object and go with it, so nothing is left to compare. The
    // check is that the late answer and the frames after it pass without trouble.
    engine::Destroy(&manager->GetGameObject());
    Frames(1);
    pending["hint"][0]->TrySetResult(icons["hint"]);
    Frames(2);
}

}  // namespace
