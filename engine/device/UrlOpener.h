#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/IUrlLauncher.h"
#include "engine/loop/EngineSystem.h"

namespace engine::device {

// Opens links in the desktop's handler (xdg-open) for the game's "rate us", store and support
// buttons. Only http, https, mailto and the configured store schemes pass; anything else is
// refused and logged. Logs name the scheme, never the link, which may carry ids.
class UrlOpener final : public EngineSystem {
public:
    explicit UrlOpener(Engine& engine);

    static constexpr std::string_view Program = "xdg-open";

    // True when the link was handed to the launcher, as `xdg-open <url>`.
    bool Open(std::string_view url);
    // Opens the mail link of MailLink; false (logged) for an address that is not plain.
    bool OpenMail(std::string_view address, std::string_view subject, std::string_view body);

    // "mailto:<address>?subject=<escaped>&body=<escaped>"; "" when the address is not plain
    // (letters, digits and ._+- around one @).
    static std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);
    // Percent-escapes every byte but letters, digits and -_.~ (a space becomes %20).
    static std::string EscapeMailText(std::string_view text);

    bool IsAllowed(std::string_view url) const;
    // App-store schemes ("market") allowed beside http, https and mailto.
    void SetStoreSchemes(std::vector<std::string> schemes);

    // Without one (a bare engine, tests) links are recorded and nothing is started.
    void SetLauncher(std::unique_ptr<IUrlLauncher> launcher) { _launcher = std::move(launcher); }
    // Every link handed on, in order, for tests and automation.
    const std::vector<std::string>& Opened() const { return _opened; }

    void OnPhase(FramePhase phase) override;

private:
    std::vector<std::string> _storeSchemes;
    std::unique_ptr<IUrlLauncher> _launcher;
    std::vector<std::string> _opened;
};

}  // namespace engine::device
