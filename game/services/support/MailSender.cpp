#include "game/services/support/MailSender.h"

#include "engine/device/DeviceInfo.h"
#include "engine/device/UrlOpener.h"
#include "engine/loop/Engine.h"
#include "game/services/ServiceContext.h"
#include "game/services/ServiceSettings.h"

namespace game {

std::string MailSender::Subject(std::string_view messageType) {
    return "Quadrelle [" + std::string(messageType.empty() ? "Support" : messageType) + "]";
}

std::string MailSender::Body() {
    auto& device = engine::Engine::Current().GetSystem<engine::device::DeviceInfo>();
    IPlayerRecord* user = ServiceContext::Current().Player();
    const std::string ids = user ? user->DeviceID() + "|" + user->InstallID() : std::string("|");
    // The host name may carry the player's own name, so the platform stands in for it.
    return std::string(9, '\n') + "Please, don't change the following text..." + "\n" + "User ID: " + ids +
           "\n" + "Device: " + std::string(device.PlatformName()) + ", " + device.DeviceModel() + "\n" +
           "OS: " + device.OperatingSystem() + "\n" +
           "System Memory: " + std::to_string(device.SystemMemoryMB()) + "\n" + "App Name: Quadrelle" + "\n" +
           "App Version: " + std::string(engine::device::DeviceInfo::Version());
}

bool MailSender::Send(std::string_view messageType) {
    auto& settings = ServiceSettings::Current();
    const std::string& address = settings.Get().supportAddress;
    if (address.empty()) {
        settings.SayUnset("The support mail", "supportAddress");
        return false;
    }
    // Spaces go as %20 and a plus sign as %2B, so every mail program reads the text as written.
    return engine::Engine::Current().GetSystem<engine::device::UrlOpener>().OpenMail(
        address, Subject(messageType), Body());
}

}  // namespace game
