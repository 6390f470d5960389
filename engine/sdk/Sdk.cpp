/*
 * Connects the simulated SDK services to the engine: one part hands them their settings and
 * optional on-screen presenters, the other turns "sdk ..." script commands into steps. Build
 * checks the words of a command and returns a closure, and the service is touched when the runner
 * calls that closure. Steps either finish on their first call or report Wait until a deadline
 * passes. The closures hold references to the engine and, where they need the clock, the runner,
 * so both must outlive them.
 */
#include "engine/sdk/Sdk.h"

#include <stdexcept>

#include "engine/automation/ScriptRunner.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/ads/AdMediation.h"
#include "engine/sdk/attribution/Attribution.h"
#include "engine/sdk/bundles/AssetBundles.h"
#include "engine/sdk/cloud/CloudApp.h"
#include "engine/sdk/cloud/CloudFunctions.h"
#include "engine/sdk/cloud/CloudMessaging.h"
#include "engine/sdk/cloud/RemoteConfig.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "engine/sdk/notifications/LocalNotifications.h"
#include "engine/sdk/overlay/AdOverlay.h"
#include "engine/sdk/overlay/BannerStrip.h"
#include "engine/sdk/overlay/DeveloperPanel.h"
#include "engine/sdk/overlay/PurchaseSheet.h"
#include "engine/sdk/purchasing/SimulatedStore.h"

namespace engine::sdk {
namespace {

using automation::ScriptRunner;
using Step = ScriptRunner::Step;
using StepResult = ScriptRunner::StepResult;

// Callers rely on this not returning: after a failed parse they call it and then dereference the
// optional without another check.
[[noreturn]] void Usage() {
    throw std::invalid_argument(
        "usage: sdk iap OUTCOME | sdk iap resolve OUTCOME | sdk ads close|tap | sdk config "
        "fetch|failure|throttled | "
        "sdk notify open ID | sdk bundles fail N | sdk push FROM [KEY=VALUE...] | sdk panel show|hide | "
        "sdk panel set NAME VALUE | sdk panel press NAME | sdk expect SERVICE CALL");
}

// Accepts text only when stoi consumes all of it. "12" gives used 2 and size 2, so 12 is returned;
// "12x" also gives used 2 but has size 3, so it throws. Text without digits and values too large
// for int make stoi throw, and they end in the same error.
int WholeNumber(const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        throw std::invalid_argument("a whole number was expected, got \"" + text + "\"");
    return value;
}

// A step that does its work once and succeeds, or fails with the text `act` returns.
Step Once(std::function<std::string()> act) {
    // Never returns Wait, so the step is over after one call. An empty string from act means
    // success.
    return [act = std::move(act)]() {
        const std::string failure = act();
        return failure.empty() ? StepResult::Done() : StepResult::Fail(failure);
    };
}

// Parses one command into a step. Malformed commands throw here, before any service is called,
// apart from a panel value whose expected kind is known only when the step runs.
Step Build(const std::vector<std::string>& a, ScriptRunner& runner) {
    if (a.size() < 2) Usage();
    Engine& engine = runner.GetEngine();
    const std::string& service = a[0];
    // Both names refer into a. Closures that need verb capture it by value, which copies the
    // string, so a step does not depend on the argument list staying alive.
    const std::string& verb = a[1];
    if (service == "iap") {
        if (verb == "resolve" && a.size() == 3) {
            const auto outcome = ParsePurchaseOutcome(a[2]);
            if (!outcome) Usage();
            return Once([&engine, outcome] {
                return engine.GetSystem<SimulatedStore>().ResolveDeferred(*outcome)
                           ? ""
                           : "no deferred purchase waits for a script";
            });
        }
        // Anything but the three-word resolve form lands here, where the second word itself must
        // be an outcome and the last word.
        const auto outcome = ParsePurchaseOutcome(verb);
        if (!outcome || a.size() != 2) Usage();
        return Once([&engine, outcome] {
            engine.GetSystem<SimulatedStore>().ScriptNextPurchase(*outcome);
            return std::string();
        });
    }
    if (service == "ads" && a.size() == 2 && (verb == "close" || verb == "tap")) {
        // Fixed once, outside the closure, so repeated polls count against a single limit instead
        // of each starting a new one.
        const double deadline = runner.Now() + ScriptRunner::TapTimeout;
        return [&engine, &runner, verb, deadline]() {
            auto& ads = engine.GetSystem<AdMediation>();
            // A false result is retried until the deadline, which lets a script issue the command
            // shortly before the ad appears.
            if (verb == "close" ? ads.TapClose() : ads.TapAd()) return StepResult::Done();
            if (runner.Now() < deadline) return StepResult::Wait();
            return StepResult::Fail("no ad was on screen to " + verb);
        };
    }
    if (service == "config" && a.size() == 2 &&
        (verb == "fetch" || verb == "failure" || verb == "throttled")) {
        return Once([&engine, verb] {
            engine.GetSystem<RemoteConfig>().ScriptOutcome(verb == "fetch" ? "" : verb);
            return std::string();
        });
    }
    if (service == "notify" && verb == "open" && a.size() == 3) {
        // Parsed outside the closure, so a bad number is reported when the step is built.
        const int id = WholeNumber(a[2]);
        return Once([&engine, id] {
            engine.GetSystem<LocalNotifications>().SimulateOpen(id);
            return std::string();
        });
    }
    if (service == "bundles" && verb == "fail" && a.size() == 3) {
        const int count = WholeNumber(a[2]);
        return Once([&engine, count] {
            engine.GetSystem<AssetBundles>().ScriptFailures(count);
            return std::string();
        });
    }
    if (service == "push") {
        PushMessage message;
        message.from = verb;
        for (std::size_t i = 2; i < a.size(); ++i) {
            // Splits at the first '=', so "note=a=b" stores "a=b" under "note", and "note=" stores
            // an empty value. A word without '=' is refused.
            const auto eq = a[i].find('=');
            if (eq == std::string::npos) Usage();
            message.data[a[i].substr(0, eq)] = a[i].substr(eq + 1);
        }
        return Once([&engine, message] {
            engine.GetSystem<CloudMessaging>().Deliver(message);
            return std::string();
        });
    }
    if (service == "panel") {
        if ((verb == "show" || verb == "hide") && a.size() == 2) {
            return Once([&engine, verb] {
                auto& panel = engine.GetSystem<DeveloperOptions>();
                verb == "show" ? panel.Show() : panel.Hide();
                // Compares the resulting state with the requested one, since the call itself
                // reports nothing. After hide both sides are false, which counts as success; after
                // show a panel that stayed hidden gives the failure text.
                return panel.IsShown() == (verb == "show") ? std::string() : "the developer panel is off";
            });
        }
        if (verb == "set" && a.size() == 4) {
            const std::string name = a[2], value = a[3];
            return Once([&engine, name, value] {
                auto& panel = engine.GetSystem<DeveloperOptions>();
                const DeveloperOption* option = panel.Find(name);
                if (!option) return "no developer option named \"" + name + "\"";
                // The option's kind decides how value is read, and it is looked up when the step
                // runs. WholeNumber therefore throws from inside the step for an Int option given
                // other text.
                const bool ok = option->kind == DeveloperOptionKind::Int
                                    ? panel.SetInt(name, WholeNumber(value))
                                    : panel.SetText(name, value);
                return ok ? std::string() : "\"" + name + "\" cannot be set";
            });
        }
        if (verb == "press" && a.size() == 3) {
            const std::string name = a[2];
            return Once([&engine, name] {
                return engine.GetSystem<DeveloperOptions>().Press(name)
                           ? std::string()
                           : "no developer button named \"" + name + "\"";
            });
        }
    }
    if (service == "expect" && a.size() == 3) {
        const std::string target = a[1], call = a[2];
        // As with the ad steps, one deadline covers all polls. A matching record that is already
        // there passes on the first.
        const double deadline = runner.Now() + ScriptRunner::TextTimeout;
        return [&engine, &runner, target, call, deadline]() {
            if (!engine.GetSystem<SdkRecorder>().Calls(target, call).empty()) return StepResult::Done();
            if (runner.Now() < deadline) return StepResult::Wait();
            // The duration in this text is written out by hand and does not follow TextTimeout.
            return StepResult::Fail("expected a " + call + " record from " + target + " within 5 s");
        };
    }
    // Reached by an unknown service and by a known one with the wrong verb or word count. As Usage
    // does not return, no step is needed here.
    Usage();
}

}  // namespace

// Passes the settings to the services, starting with the recorder's directory. Presenters are
// installed only when overlays is set; otherwise this leaves the presenters alone.
void Sdk::Configure(Engine& engine, const SdkSettings& settings, bool overlays, bool interactive) {
    // An empty dataDir is passed on as an empty path. Appending "sdk" to it would give the
    // relative path "sdk", under the working directory.
    engine.GetSystem<SdkRecorder>().SetDirectory(settings.dataDir.empty() ? std::filesystem::path()
                                                                          : settings.dataDir / "sdk");
    engine.GetSystem<CloudApp>().Configure(settings);
    engine.GetSystem<RemoteConfig>().Configure(settings);
    engine.GetSystem<CloudFunctions>().Configure(settings);
    engine.GetSystem<CloudMessaging>().Configure(settings);
    engine.GetSystem<SimulatedStore>().Configure(settings);
    engine.GetSystem<LocalNotifications>().Configure(settings);
    engine.GetSystem<AssetBundles>().Configure(settings);
    engine.GetSystem<DeveloperOptions>().Configure(settings);
    auto& ads = engine.GetSystem<AdMediation>();
    ads.Configure(settings);
    if (overlays) {
        // The configured closeAfter applies only to non-interactive runs; interactive ones pass a
        // fixed value in its place.
        ads.SetPresenter(std::make_unique<AdOverlay>(interactive ? -2 : settings.ads.closeAfter));
        ads.SetBannerPresenter(std::make_unique<BannerStrip>());
        engine.GetSystem<SimulatedStore>().SetSheet(std::make_unique<PurchaseSheet>(interactive));
        engine.GetSystem<DeveloperOptions>().SetPresenter(std::make_unique<DeveloperPanel>());
    }
}

void Sdk::RegisterCommands(automation::ScriptRunner& runner) {
    // Build receives the words after "sdk", so its first argument is the service name.
    runner.Register("sdk", Build);
}

}  // namespace engine::sdk
