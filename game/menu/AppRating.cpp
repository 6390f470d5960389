/*
 * Obtains a review ticket and spends it on the platform's prompt, falling back to the store page.
 * Start prefetches through InitReview(false), and RateAndReview runs LaunchReview, which takes the
 * stored ticket or waits for InitReview(true). Both go through RequestTicket, where _pendingTicket
 * marks an open request that a later caller joins instead of sending another.
 */
#include "game/menu/AppRating.h"

#include <utility>

#include "engine/device/UrlOpener.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"
#include "game/services/ServiceSettings.h"

namespace game {
namespace {

using engine::device::ReviewPrompt;
using engine::device::ReviewTicket;
using framework::Debugger;

ReviewPrompt& Prompt() {
    return engine::Engine::Current().GetSystem<ReviewPrompt>();
}

}  // namespace

void AppRating::RegisterPrefab() {
    engine::Resources::RegisterPrefab(PrefabPath, engine::Prefab(FullTypeName, [](engine::GameObject& root) {
                                          root.AddComponent<AppRating>();
                                      }));
}

void AppRating::Awake() {
    Singleton::Awake();
    Debugger::Log("AppRating initialized!");
}

void AppRating::Start() {
    // A review asked for before the first frame is already fetching its own ticket.
    if (!_pendingTicket && !_playReviewInfo) _coroutine = InitReview(false).BindTo(*this);
}

void AppRating::RateAndReview() {
    engine::Forget(LaunchReview().BindTo(*this), "AppRating.LaunchReview");
}

void AppRating::DirectlyOpen() {
    ServiceSettings& services = ServiceSettings::Current();
    const DeploymentSettings& settings = services.Get();
    if (settings.storePageAddress.empty()) {
        services.SayUnset("the store page", "storePageAddress");
        return;
    }
    // The app id is appended as it is, so the configured address must end exactly where the id
    // belongs.
    engine::Engine::Current().GetSystem<engine::device::UrlOpener>().Open(settings.storePageAddress +
                                                                          settings.appId);
}

engine::Task<ReviewTicket> AppRating::RequestTicket() {
    if (!_pendingTicket) {
        auto source = std::make_shared<engine::CompletionSource<ReviewTicket>>();
        _pendingTicket = source;
        engine::Ref<AppRating> self(this);
        Prompt().RequestTicket([self, source](const ReviewTicket& ticket) {
            // The comparison lets an answer clear only its own request. The source is completed
            // even when the component is gone, so whoever awaits it is resumed.
            if (self && self->_pendingTicket == source) self->_pendingTicket.reset();
            source->TrySetResult(ticket);
        });
    }
    engine::Task<ReviewTicket> answer = _pendingTicket->GetTask();
    co_return co_await std::move(answer);
}

engine::Task<void> AppRating::InitReview(bool force) {
    engine::Task<ReviewTicket> request = RequestTicket();
    const ReviewTicket ticket = co_await std::move(request);
    if (ticket.ok) {
        // A refusal without force leaves the field empty and stays silent; the next review then
        // requests a ticket again.
        _playReviewInfo = ticket;
    } else if (force) {
        Debugger::LogWarning("AppRating: no review ticket (" + ticket.error + "); opening the store page");
        DirectlyOpen();
    }
}

engine::Task<void> AppRating::LaunchReview() {
    if (!_playReviewInfo) {
        // The prefetch stops, but its request, if open, answers this one.
        _coroutine = {};
        // Had the prefetch kept running, both coroutines would wait for the same answer, and it
        // could store the ticket again after this one had spent it.
        engine::Task<void> init = InitReview(true);
        co_await std::move(init);
        // A refused request has opened the store page already.
        if (!_playReviewInfo) co_return;
    }
    // The field is emptied before the launch, so a ticket is used once even if the prompt fails,
    // and the next review fetches a new one.
    const ReviewTicket ticket = *std::exchange(_playReviewInfo, std::nullopt);
    auto launched = std::make_shared<engine::CompletionSource<std::string>>();
    Prompt().Launch(ticket, [launched](bool ok, const std::string& error) {
        // An empty string stands for success here, so a failure that brings no message needs a
        // text of its own or it would pass as success.
        launched->TrySetResult(ok ? std::string() : error.empty() ? "unknown error" : error);
    });
    engine::Task<std::string> launch = launched->GetTask();
    const std::string error = co_await std::move(launch);
    if (!error.empty()) {
        Debugger::LogWarning("AppRating: the review prompt failed (" + error + "); opening the store page");
        DirectlyOpen();
    }
}

}  // namespace game
