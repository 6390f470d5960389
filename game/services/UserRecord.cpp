/*
 * Forwards the services' player interface to the game's live user data, holding no state of its
 * own. Values kept on the user object go through Record, which throws when there is none, while
 * the others call static functions of User and skip that check. Callers should therefore test
 * Exists first.
 */
#include "game/services/UserRecord.h"

#include <stdexcept>

#include "game/player/User.h"
#include "game/player/UserManager.h"

namespace game {
namespace {

// Only called while a record exists: the services ask ServiceContext::Player first.
User& Record() {
    UserManager* manager = UserManager::Instance();
    if (!manager || !manager->user) throw std::logic_error("there is no player record");
    return *manager->user;
}

}  // namespace

bool UserRecord::Exists() {
    const UserManager* manager = UserManager::Instance();
    return manager && manager->user;
}

int UserRecord::GetLevel() const {
    return User::GetLevel();
}
void UserRecord::SetLevel(int level) {
    User::SetLevel(level);
}
int UserRecord::Coin() const {
    return Record().Coin();
}
int UserRecord::Hint() const {
    return Record().Hint();
}
int UserRecord::Connect() const {
    return Record().Connect();
}
int UserRecord::Pass() const {
    return Record().Pass();
}
int UserRecord::ElapsedDays() const {
    return Record().ElapsedDays();
}
std::string UserRecord::DeviceID() {
    return Record().DeviceID();
}
std::string UserRecord::InstallID() {
    return User::InstallID();
}
std::string UserRecord::BBID() const {
    return User::BBID();
}
bool UserRecord::HasNoAds() const {
    return User::HasNoAds();
}
bool UserRecord::IsTester() const {
    return User::IsTester();
}
engine::DateTime UserRecord::FirstLogin() const {
    return Record().first_login;
}
bool UserRecord::Notification() const {
    return Record().notification;
}
void UserRecord::SetNotification(bool on) {
    // Changes the value in memory; writing it out takes a separate SaveUserData call.
    Record().notification = on;
}
void UserRecord::SaveUserData() {
    // Called for its check alone: it throws before the next line could use a null manager.
    Record();
    UserManager::Instance()->SaveUserData();
}

}  // namespace game
