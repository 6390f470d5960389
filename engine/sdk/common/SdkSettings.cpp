/*
 * Turns text from sdk.json and from command-line flags into checked settings. Both routes meet in
 * the four Set...Option methods: Apply reaches them through ApplySection, ApplyFlag through
 * ForEachOption, so a service's option follows the same rules wherever it comes from. Bad input
 * throws std::invalid_argument, and each layer puts its own name in front of the message. Load
 * catches these errors member by member and logs them, while Apply and ApplyFlag pass them to the
 * caller. Later values overwrite earlier ones, so flags win only when applied after Load.
 */
#include "engine/sdk/common/SdkSettings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"

namespace engine::sdk {
namespace {

std::string Text(std::string_view text) {
    return std::string(text);
}

// Parses the whole text or throws, naming the option and its inclusive range. std::stod stops at
// the first character it cannot use, so the count of used characters is compared with the length:
// "0.5x" uses 3 of 4 and is refused.
double ToDouble(std::string_view what, std::string_view text, double min, double max) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(Text(text), &used);
    } catch (const std::exception&) {
        // Text that is no number and a number too large for a double both end here; zero marks the
        // failure for the check below.
        used = 0;
    }
    if (used == 0 || used != text.size() || value < min || value > max) {
        throw std::invalid_argument(Text(what) + " needs a number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", got \"" + Text(text) + "\"");
    }
    return value;
}

int ToInt(std::string_view what, std::string_view text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(Text(text), &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < 0) {
        throw std::invalid_argument(Text(what) + " needs a whole number, got \"" + Text(text) + "\"");
    }
    return value;
}

// The words are matched exactly, in lower case; "True" throws.
bool ToBool(std::string_view what, std::string_view text) {
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
    throw std::invalid_argument(Text(what) + " needs true or false, got \"" + Text(text) + "\"");
}

// A JSON member as the text a flag would carry.
std::string AsText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // A number becomes text and is parsed again by the setter, so 0.5 in JSON and "0.5" on a flag
    // pass the same range check. Null, arrays and objects have no flag form and throw below.
    if (value.is_number()) return value.dump();
    throw std::invalid_argument("expected a text, number or true/false, got " + value.dump());
}

// Walks "a=1,b=2"; a bare word is handed over with an empty key.
template <typename Set>
void ForEachOption(std::string_view options, Set set) {
    std::size_t at = 0;
    // An end position equal to the length is still allowed, which gives substr an empty item;
    // moving past the last comma or the end then stops the loop. Empty items are skipped, so
    // "a=1,,b=2" gives two options.
    while (at <= options.size()) {
        std::size_t end = options.find(',', at);
        if (end == std::string_view::npos) end = options.size();
        const std::string_view item = options.substr(at, end - at);
        if (!item.empty()) {
            // Only the first '=' splits: "reason=a=b" gives the key "reason" and the value "a=b".
            const std::size_t eq = item.find('=');
            if (eq == std::string_view::npos) {
                set(std::string_view{}, item);
            } else {
                set(item.substr(0, eq), item.substr(eq + 1));
            }
        }
        at = end + 1;
    }
}

// Accepts {"fill": 0.9} or the flag form "fill=0.9" for the same section. The setter gets views of
// temporary strings that live only until it returns, so it must copy any text it keeps.
template <typename Set>
void ApplySection(const nlohmann::json& section, std::string_view name, Set set) {
    if (section.is_object()) {
        for (const auto& [key, value] : section.items()) set(key, AsText(value));
    } else if (section.is_string()) {
        ForEachOption(section.get<std::string>(), set);
    } else {
        throw std::invalid_argument(Text(name) + " needs an object or a text of key=value options");
    }
}

// Always throws; the option setters end in it, so a misspelt key is reported and not ignored.
void Unknown(std::string_view service, std::string_view key) {
    throw std::invalid_argument("unknown " + Text(service) + " option \"" + Text(key) + "\"");
}

}  // namespace

std::optional<PurchaseOutcome> ParsePurchaseOutcome(std::string_view text) {
    // PurchaseOutcomeNames serves both directions, so a new outcome needs just one entry there,
    // plus the hand-written lists in the error message and Usage. The match is exact and
    // case-sensitive.
    for (const auto& [outcome, name] : PurchaseOutcomeNames) {
        if (name == text) return outcome;
    }
    return std::nullopt;
}

std::string_view NameOf(PurchaseOutcome outcome) {
    for (const auto& [value, name] : PurchaseOutcomeNames) {
        if (value == outcome) return name;
    }
    // Reached only for a value that has no entry in the table.
    return "?";
}

// An empty key, which is what a bare word gives, is unknown here; of the four option setters only
// the purchase one accepts it. A value that fails its check throws before the assignment, so the
// old setting stays.
void SdkSettings::SetAdOption(std::string_view key, std::string_view value) {
    if (key == "fill") {
        ads.fill = ToDouble("ads fill", value, 0, 1);
    } else if (key == "latency") {
        ads.latency = ToDouble("ads latency", value, 0, 3600);
    } else if (key == "duration") {
        ads.duration = ToDouble("ads duration", value, 0, 3600);
    } else if (key == "close") {
        // Negative values are let through because below zero means closing when the ad ends.
        ads.closeAfter = ToDouble("ads close", value, -1, 3600);
    } else if (key == "showfail") {
        ads.showFail = ToDouble("ads showfail", value, 0, 1);
    } else if (key == "refresh") {
        // The minimum of 1 refuses a zero interval between banner events.
        ads.bannerRefresh = ToDouble("ads refresh", value, 1, 3600);
    } else {
        Unknown("ads", key);
    }
}

void SdkSettings::SetPurchaseOption(std::string_view key, std::string_view value) {
    // A bare word carries the outcome: "defer,latency=1" first sets the outcome to Defer through
    // the empty key, then the latency. "defer=5" is a different option, the delay in seconds.
    if (key.empty() || key == "outcome") {
        auto outcome = ParsePurchaseOutcome(value);
        if (!outcome) {
            throw std::invalid_argument(
                "iap needs approve, cancel, fail, defer, duplicate, interrupt or none, got \"" + Text(value) +
                "\"");
        }
        iap.outcome = *outcome;
    } else if (key == "latency") {
        iap.latency = ToDouble("iap latency", value, 0, 3600);
    } else if (key == "defer") {
        iap.deferSeconds = ToDouble("iap defer", value, -1, 86400);
    } else if (key == "reason") {
        iap.failReason = Text(value);
    } else if (key == "init") {
        // "ok" is stored as the empty text, which stands for success; anything else is kept as the
        // failure reason.
        iap.initialize = value == "ok" ? std::string() : Text(value);
    } else {
        Unknown("iap", key);
    }
}

void SdkSettings::SetNotificationOption(std::string_view key, std::string_view value) {
    if (key == "permission") {
        if (value == "granted") {
            notifications.permission = PermissionAnswer::Granted;
        } else if (value == "denied") {
            notifications.permission = PermissionAnswer::Denied;
        } else if (value == "pending") {
            notifications.permission = PermissionAnswer::Pending;
        } else {
            throw std::invalid_argument("notifications permission needs granted, denied or pending, got \"" +
                                        Text(value) + "\"");
        }
    } else if (key == "opened") {
        notifications.openedFrom = ToInt("notifications opened", value);
    } else if (key == "desktop") {
        notifications.desktop = ToBool("notifications desktop", value);
    } else {
        Unknown("notifications", key);
    }
}

void SdkSettings::SetBundleOption(std::string_view key, std::string_view value) {
    if (key == "dir") {
        bundles.directory = Text(value);
    } else if (key == "speed") {
        // A speed of zero is refused, since the lower bound is 1 byte a second.
        bundles.speed = ToDouble("bundles speed", value, 1, 1e12);
    } else if (key == "latency") {
        bundles.latency = ToDouble("bundles latency", value, 0, 3600);
    } else if (key == "fail") {
        bundles.failTimes = ToInt("bundles fail", value);
    } else {
        Unknown("bundles", key);
    }
}

// Applies members one at a time and stops at the first bad one. Nothing is rolled back: with "ads"
// given as "latency=1,fill=2" the latency is already 1 when the fill throws. Members that are
// absent keep their current values.
void SdkSettings::Apply(const nlohmann::json& document) {
    if (!document.is_object()) throw std::invalid_argument("sdk settings must be a JSON object");
    for (const auto& [key, value] : document.items()) {
        try {
            if (key == "config") {
                config = AsText(value);
            } else if (key == "configTimeout") {
                configTimeout = ToDouble(key, AsText(value), 0, 3600);
            } else if (key == "configOutcome") {
                configOutcome = AsText(value);
                // Checked after the assignment, so a refused text has already replaced the old
                // value when this throws.
                if (!configOutcome.empty() && configOutcome != "failure" && configOutcome != "throttled")
                    throw std::invalid_argument("configOutcome needs failure or throttled");
            } else if (key == "functions") {
                functions = AsText(value);
            } else if (key == "functionsTimeout") {
                functionsTimeout = ToDouble(key, AsText(value), 0, 3600);
            } else if (key == "functionsLatency") {
                functionsLatency = ToDouble(key, AsText(value), 0, 3600);
            } else if (key == "offline") {
                offline = ToBool(key, AsText(value));
            } else if (key == "dependencies") {
                dependencies = AsText(value);
            } else if (key == "ads") {
                ApplySection(value, key,
                             [this](std::string_view k, std::string_view v) { SetAdOption(k, v); });
            } else if (key == "iap") {
                ApplySection(value, key,
                             [this](std::string_view k, std::string_view v) { SetPurchaseOption(k, v); });
            } else if (key == "notifications") {
                ApplySection(value, key,
                             [this](std::string_view k, std::string_view v) { SetNotificationOption(k, v); });
            } else if (key == "bundles") {
                ApplySection(value, key,
                             [this](std::string_view k, std::string_view v) { SetBundleOption(k, v); });
            } else if (key == "storeCatalog") {
                // Only the outer shape is checked here; the products inside are stored as they
                // are.
                if (!value.is_object()) throw std::invalid_argument("needs an object of products");
                storeCatalog = value;
            } else if (key == "developerOptions") {
                developerOptions = ToBool(key, AsText(value));
            } else {
                throw std::invalid_argument("unknown member");
            }
        } catch (const std::invalid_argument& e) {
            // Adds the member's name, so a bad fill reads: sdk settings "ads": ads fill needs a
            // number and so on.
            throw std::invalid_argument("sdk settings \"" + key + "\": " + e.what());
        }
    }
}

SdkSettings SdkSettings::Load(const std::filesystem::path& dataDir) {
    SdkSettings settings;
    settings.dataDir = dataDir;
    // Without this return an empty folder would make the path just "sdk.json", looked up in the
    // working directory.
    if (dataDir.empty()) return settings;
    const auto path = dataDir / "sdk.json";
    std::error_code error;
    // The error_code form returns false when the check itself fails, so that case also gives the
    // defaults and does not throw.
    if (!std::filesystem::exists(path, error)) return settings;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken or empty text gives a discarded value, which is tested
    // next.
    const auto document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("sdk.json is not a JSON object; the platform stand-ins keep their defaults");
        return settings;
    }
    for (const auto& [key, value] : document.items()) {
        try {
            // Each member goes in as a document of its own, so one that throws does not keep the
            // others from being applied.
            settings.Apply(nlohmann::json{{key, value}});
        } catch (const std::invalid_argument& e) {
            Log::Error(std::string(e.what()) + "; that member is skipped");
        }
    }
    return settings;
}

SdkSettings SdkSettings::Load() {
    return Load(Paths::PersistentDataPath());
}

bool SdkSettings::IsFlag(std::string_view flag) {
    return TakesValue(flag) || flag == "--dev-options";
}

bool SdkSettings::TakesValue(std::string_view flag) {
    // These are the flags whose value ApplyFlag reads. A new flag must be added in both places, or
    // the parser of the arguments and ApplyFlag will disagree.
    return flag == "--config" || flag == "--functions" || flag == "--ads" || flag == "--iap" ||
           flag == "--notifications" || flag == "--bundles";
}

void SdkSettings::ApplyFlag(std::string_view flag, std::string_view value) {
    try {
        if (flag == "--config") {
            config = Text(value);
        } else if (flag == "--functions") {
            functions = Text(value);
        } else if (flag == "--dev-options") {
            // The one flag without a value; whatever is passed as the value is ignored, and no
            // flag turns the option off.
            developerOptions = true;
        } else if (flag == "--ads") {
            ForEachOption(value, [this](std::string_view k, std::string_view v) { SetAdOption(k, v); });
        } else if (flag == "--iap") {
            ForEachOption(value, [this](std::string_view k, std::string_view v) { SetPurchaseOption(k, v); });
        } else if (flag == "--notifications") {
            ForEachOption(value,
                          [this](std::string_view k, std::string_view v) { SetNotificationOption(k, v); });
        } else if (flag == "--bundles") {
            ForEachOption(value, [this](std::string_view k, std::string_view v) { SetBundleOption(k, v); });
        } else {
            // Thrown inside the try, so the message also gets the flag's name in front.
            throw std::invalid_argument("not a platform flag");
        }
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(Text(flag) + ": " + e.what());
    }
}

const char* SdkSettings::Usage() {
    // Written by hand, so option names, sample values and the outcome list need updating here when
    // the setters change.
    return "  --config DIR|FILE|URL   remote configuration: a folder of <key>.json, a JSON file or an "
           "http(s) URL\n"
           "  --functions local|URL   callable cloud functions: answered locally or POSTed to URL/<name>\n"
           "  --ads OPTIONS           fill=0.9,latency=0.5,duration=5,close=-1,showfail=0,refresh=30\n"
           "  --iap OUTCOME[,OPTIONS] approve|cancel|fail|defer|duplicate|interrupt|none,\n"
           "                          latency=0.3,defer=5,reason=declined,init=ok\n"
           "  --notifications OPTIONS permission=granted|denied|pending,opened=ID,desktop=true\n"
           "  --bundles OPTIONS       dir=DIR,speed=BYTES_PER_S,latency=0.1,fail=N\n"
           "  --dev-options           enable the developer options panel\n"
           "  (the same settings, and more, are read from sdk.json in the data folder; flags win;\n"
           "   --offline reaches the stand-ins through the device's reachability)\n";
}

}  // namespace engine::sdk
