#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/device/ReviewPrompt.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "framework/core/Singleton.h"

namespace game {

// "Rate us": the platform's in-app review prompt, with the app's store page as the way out when
// the prompt cannot be had. A ticket is fetched ahead when the component starts, so a review
// asked for later shows without waiting. It survives scene changes.
class AppRating : public framework::Singleton<AppRating> {
public:
    static constexpr const char* FullTypeName = "AppRating";
    static constexpr const char* PrefabPath = "Prefabs/AppRating";

    // The template Instance makes the component from when no scene holds one.
    static void RegisterPrefab();

    // Shows the review prompt, fetching a ticket first when none waits; a prompt that cannot be
    // had opens the store page, once.
    void RateAndReview();
    // The store page: the configured store address followed by the app id.
    void DirectlyOpen();
    // A fetched ticket waits for the next review.
    bool HasTicket() const { return _playReviewInfo.has_value(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // A ticket into _playReviewInfo; with force a refusal opens the store page.
    engine::Task<void> InitReview(bool force);
    engine::Task<void> LaunchReview();
    // The answer of the open request, or of a new one: the prompt takes one request at a time.
    engine::Task<engine::device::ReviewTicket> RequestTicket();

    std::optional<engine::device::ReviewTicket> _playReviewInfo;
    std::shared_ptr<engine::CompletionSource<engine::device::ReviewTicket>> _pendingTicket;
    // The prefetch.
    engine::Task<void> _coroutine;
};

}  // namespace game
