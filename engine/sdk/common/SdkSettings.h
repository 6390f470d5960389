#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

// How the ad stand-in behaves.
struct AdSettings {
    double fill = 1.0;          // chance that a load fills, 0..1
    double latency = 0.5;       // seconds from a load to its answer
    double duration = 5.0;      // seconds a full-screen ad runs before it may be closed as watched
    double closeAfter = -1.0;   // headless: close the ad after this many seconds; < 0 closes when it ends
    double showFail = 0.0;      // chance that a ready ad fails to show, 0..1
    double bannerRefresh = 30;  // seconds between banner revenue events while shown
};

enum class PurchaseOutcome { Approve, Cancel, Fail, Defer, Duplicate, Interrupt, NoAnswer };
inline constexpr std::pair<PurchaseOutcome, std::string_view> PurchaseOutcomeNames[] = {
    {PurchaseOutcome::Approve, "approve"},     {PurchaseOutcome::Cancel, "cancel"},
    {PurchaseOutcome::Fail, "fail"},           {PurchaseOutcome::Defer, "defer"},
    {PurchaseOutcome::Duplicate, "duplicate"}, {PurchaseOutcome::Interrupt, "interrupt"},
    {PurchaseOutcome::NoAnswer, "none"},
};
std::optional<PurchaseOutcome> ParsePurchaseOutcome(std::string_view text);
std::string_view NameOf(PurchaseOutcome outcome);

// How the store stand-in behaves.
struct PurchaseSettings {
    PurchaseOutcome outcome = PurchaseOutcome::Approve;
    double latency = 0.3;       // seconds from a request to its answer
    double deferSeconds = 5.0;  // a deferred purchase is approved after this; < 0 waits for a script
    std::string failReason = "declined";  // the reason a "fail" outcome gives (see PurchaseFailureReason)
    std::string initialize;               // "" initialises; otherwise the failure reason of Initialize
};

enum class PermissionAnswer { Granted, Denied, Pending };

// How the local-notification stand-in behaves.
struct NotificationSettings {
    PermissionAnswer permission = PermissionAnswer::Granted;
    std::optional<int> openedFrom;  // the app was opened from the notification with this id
    bool desktop = true;            // show fired ones with notify-send where it exists
};

// How the asset-bundle stand-in behaves.
struct BundleSettings {
    std::string directory;   // the bundles folder; "" uses the installed assets/bundles
    double speed = 4 << 20;  // bytes a second
    double latency = 0.1;    // seconds before a download starts
    int failTimes = 0;       // the first N downloads fail halfway
};

// Everything the platform stand-ins take from sdk.json in the data folder and from flags.
struct SdkSettings {
    std::filesystem::path
        dataDir;         // where sdk.json, the records and the ledgers live; "" keeps all in memory
    std::string config;  // remote configuration source: a folder, a JSON file or an http(s) URL
    double configTimeout = 10.0;
    std::string configOutcome;  // "" fetches; "failure" or "throttled" scripts the fetch
    std::string functions;      // callable functions: "" none, "local", or an http(s) base URL
    double functionsTimeout = 10.0;
    double functionsLatency = 0.1;  // how long the local functions take
    bool offline = false;
    std::string dependencies;  // "" available; otherwise the reason the dependency check gives
    AdSettings ads;
    PurchaseSettings iap;
    NotificationSettings notifications;
    BundleSettings bundles;
    bool developerOptions = false;
    nlohmann::json storeCatalog;  // product id -> {"title", "description", "price", "currency", "introPrice"}

    // Reads <dataDir>/sdk.json when it exists. A file that cannot be read is logged and leaves
    // the defaults; a bad member is logged and skipped.
    static SdkSettings Load(const std::filesystem::path& dataDir);
    // The same for the game's persistent data folder.
    static SdkSettings Load();
    // Applies the members of an sdk.json document; throws std::invalid_argument naming the member.
    void Apply(const nlohmann::json& document);

    // True when `flag` is one of ours; then TakesValue says whether the next argument is its value.
    static bool IsFlag(std::string_view flag);
    static bool TakesValue(std::string_view flag);
    // Applies one flag ("--ads", "fill=0.9,latency=0.5"); throws std::invalid_argument naming it.
    void ApplyFlag(std::string_view flag, std::string_view value = {});
    // The usage lines of our flags.
    static const char* Usage();

    // "key=value,key=value" options of one service, as on the command line.
    void SetAdOption(std::string_view key, std::string_view value);
    void SetPurchaseOption(std::string_view key, std::string_view value);
    void SetNotificationOption(std::string_view key, std::string_view value);
    void SetBundleOption(std::string_view key, std::string_view value);
};

}  // namespace engine::sdk
