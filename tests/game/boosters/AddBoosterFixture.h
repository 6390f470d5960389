#pragma once

#include <string>

#include "game/boosters/AddBoosterPopup.h"
#include "game/config/RemoteConfig.h"
#include "game/lives/MenuPopupFixture.h"
#include "game/scenes/BoosterPopups.h"

namespace game_test {

// The popup scene of the menu-popup fixture over the built-in remote defaults (or the blobs a
// test puts into `remote` before Configure), with a fresh player record read from them.
class AddBoosterFixture : public MenuPopupFixture {
public:
    void SetUp() override {
        MenuPopupFixture::SetUp();
        Configure();
    }
    void TearDown() override {
        game::RemoteConfig::SetService(nullptr);
        MenuPopupFixture::TearDown();
    }

    // Reads the remote blobs again; the record is made afresh from their starting values. No
    // frame runs: the transition manager must find the popups built after this.
    void Configure() {
        game::RemoteConfig::SetService(&remote);
        game::RemoteConfig::GetRemoteData();
        manager->Init("");
        user = &*manager->user;
    }
    // The popup built and registered.
    game::AddBoosterPopup* Build() {
        popup = game::BuildAddBoosterPopup(popups);
        Ready();
        return popup;
    }
    // Prepared for the type, shown, its motion done.
    void Open(game::RewardType type) {
        popup->Initialize(type);
        popup->Show(false);
        Seconds(1);
        ASSERT_TRUE(popup->Visible());
    }
    static std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text->GetText(); }

    FakeRemoteConfig remote;
    game::AddBoosterPopup* popup = nullptr;
};

}  // namespace game_test
