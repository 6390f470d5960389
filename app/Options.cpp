/*
 * Turns command-line arguments into an Options value and hands the part about running frames on to
 * the app runner. ParseOptions walks the arguments once, and the helpers above it convert the text
 * of numbers, sizes and insets, throwing std::invalid_argument with the flag's name when the text
 * does not fit. Assignments happen in argument order, so a later flag overrides an earlier one.
 * The program's entry point relies on this: it puts the flags from a script in front of the
 * command line and parses the joined list again. Usage holds the matching help text.
 */
#include "app/Options.h"

#include "engine/sdk/common/SdkSettings.h"

#include <sstream>
#include <climits>
#include <stdexcept>

namespace app {
namespace {

// Reads a count of zero or more. The whole text has to be consumed: "12abc" stops after 2 of 5
// characters and is refused, as is "-3" by the sign check. A number too large for int makes
// std::stoi throw, which ends in the same error message.
int ToInt(const std::string& flag, const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0)
        throw std::invalid_argument(flag + " needs a whole number, got \"" + text + "\"");
    return value;
}

// The same checks as ToInt for fractional values: "2.5" and "1e1" pass, while "2.5s" leaves one
// character unread and throws. std::stod follows the C locale's decimal point, so the accepted
// form depends on the locale in force.
double ToNumber(const std::string& flag, const std::string& text) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0)
        throw std::invalid_argument(flag + " needs a number, got \"" + text + "\"");
    return value;
}

// "1080x1920"
void ToSize(const std::string& flag, const std::string& text, Options& options) {
    // For "1080x1920" the separator is at index 4, so the halves are "1080" and "1920". Only the
    // first x splits: "10x20x30" leaves "20x30" as the height, which ToInt refuses.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        throw std::invalid_argument(flag + " needs WIDTHxHEIGHT, got \"" + text + "\"");
    const int width = ToInt(flag, text.substr(0, x));
    const int height = ToInt(flag, text.substr(x + 1));
    // ToInt lets zero through, so the lower bound of 1 is checked here.
    if (width < 1 || height < 1)
        throw std::invalid_argument(flag + " needs a size of at least 1x1, got \"" + text + "\"");
    // Both halves are stored only after every check has passed, so width and height are set
    // together or not at all.
    options.width = width;
    options.height = height;
}

// "left,top,right,bottom" in pixels
engine::render::SafeAreaInsets ToInsets(const std::string& flag, const std::string& text) {
    std::vector<double> values;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) values.push_back(ToNumber(flag, part));
    // Exactly four numbers are required: "0,80,0,40" gives a top inset of 80 and a bottom inset of
    // 40, while a lone "80" is refused.
    if (values.size() != 4)
        throw std::invalid_argument(flag + " needs LEFT,TOP,RIGHT,BOTTOM, got \"" + text + "\"");
    return {static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]),
            static_cast<float>(values[3])};
}

// Unlike ToInt this takes negative numbers, since a seed may be any 32-bit value. Parsing as long
// long keeps a number such as 3000000000 readable, so that the range check can refuse it instead
// of the cast changing it.
std::int32_t ToSeed(const std::string& flag, const std::string& text) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < INT32_MIN || value > INT32_MAX)
        throw std::invalid_argument(flag + " needs a 32-bit whole number, got \"" + text + "\"");
    return static_cast<std::int32_t>(value);
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A reference to the element itself, so it still names the flag after value() has moved i
        // on.
        const std::string& flag = args[i];
        // Takes the argument after the flag and steps over it, so the loop does not read it as a
        // flag. With "--frames 60" at i = 0 it returns "60" and leaves i at 1, and the loop goes
        // on at 2. Call it once per flag that needs a value. The text is taken even when it starts
        // with a dash, which "--seed -5" needs.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--frames") {
            options.frames = ToInt(flag, value());
        } else if (flag == "--seconds") {
            options.seconds = ToNumber(flag, value());
        } else if (flag == "--data-dir") {
            options.dataDir = value();
        } else if (flag == "--assets") {
            options.assetsDir = value();
        } else if (flag == "--seed") {
            options.seed = ToSeed(flag, value());
        } else if (flag == "--now") {
            options.now = value();
        } else if (flag == "--offline") {
            options.device.offline = true;
        } else if (flag == "--lang") {
            options.device.language = value();
        } else if (flag == "--culture") {
            options.device.culture = value();
        } else if (flag == "--platform") {
            const std::string& text = value();
            auto platform = engine::device::ParsePlatform(text);
            if (!platform)
                throw std::invalid_argument(flag + " needs android, ios, macos, tvos or other, got \"" + text + "\"");
            options.device.platform = *platform;
        } else if (flag == "--store-scheme") {
            // Appends where most flags overwrite, so schemes from a script's flags and from the
            // command line add up.
            options.device.storeSchemes.push_back(value());
        } else if (flag == "--device-id") {
            options.device.deviceId = value();
        } else if (flag == "--no-sound") {
            options.noSound = true;
        } else if (flag == "--no-open") {
            options.noOpen = true;
        } else if (flag == "--script") {
            options.script = value();
        } else if (flag == "--screenshot") {
            options.screenshot = value();
        } else if (flag == "--dump-ui") {
            options.dumpUi = value();
        } else if (flag == "--size") {
            ToSize(flag, value(), options);
        } else if (flag == "--dpi") {
            options.dpi = static_cast<float>(ToNumber(flag, value()));
        } else if (flag == "--safe-area") {
            options.safeArea = ToInsets(flag, value());
        } else if (engine::sdk::SdkSettings::IsFlag(flag)) {
            // TakesValue decides whether the next argument is consumed; a flag without a value is
            // stored with an empty text. The pairs keep their order, and the entry point applies
            // them one by one once the saved settings are loaded.
            options.sdkFlags.emplace_back(flag, engine::sdk::SdkSettings::TakesValue(flag) ? value() : std::string());
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad flag later in the line still throws and the
            // help request is not reached.
            options.help = true;
        } else {
            throw std::invalid_argument("unknown flag " + flag);
        }
    }
    return options;
}

// Copies only what the runner needs. Folders, seed, clock, device and SDK flags are read straight
// from Options by the entry point, which also fills in further run settings on the result.
engine::automation::RunOptions Options::ToRunOptions() const {
    engine::automation::RunOptions run;
    run.headless = headless;
    run.frames = frames;
    run.seconds = seconds;
    run.script = script;
    run.screenshot = screenshot;
    run.dumpUi = dumpUi;
    run.width = width;
    run.height = height;
    run.safeArea = safeArea;
    run.dpi = dpi;
    return run;
}

// Written by hand, so a flag added to ParseOptions needs its line here too. The SDK settings
// append the text for their own flags.
std::string Usage() {
    return std::string("usage: quadrelle [flags]\n"
           "  --headless              no window; the frame loop runs on a stepped clock (60 frames a "
           "second)\n"
           "  --frames N              run N frames, then quit\n"
           "  --seconds S             run S seconds of game time, then quit\n"
           "  --data-dir DIR          keep saves and logs in DIR instead of $XDG_DATA_HOME/quadrelle\n"
           "  --assets DIR            read the streaming assets from DIR\n"
           "  --seed N                make gameplay randomness, keys and GUIDs repeatable\n"
           "  --now TIME              fix the wall clock at start (ISO 8601, e.g. 2026-03-01T10:00:00Z)\n"
           "  --offline               behave as if there were no internet\n"
           "  --lang CODE             language (en, tr, es, pt); default from LANG\n"
           "  --culture NAME          dates and numbers (e.g. tr-TR); default from LANG\n"
           "  --platform NAME         android (default), ios, macos, tvos or other\n"
           "  --store-scheme SCHEME   allow app-store links of this scheme (repeatable)\n"
           "  --device-id ID          use this device id\n"
           "  --no-sound              keep audio silent\n"
           "  --no-open               record links instead of opening them\n"
           "  --script FILE           run a test script (one command a line); exit 1 at the first failure\n"
           "  --screenshot FILE       write a PNG of the screen at exit (headless too)\n"
           "  --dump-ui FILE          write the UI tree as JSON at exit\n"
           "  --size WxH              screen (headless) or window size in pixels; default 1080x1920 "
           "headless\n"
           "  --safe-area L,T,R,B     inset the safe area from each screen edge, in pixels\n"
           "  --dpi N                 the screen's dots per inch (440 by default)\n"
           "  --help                  this text\n") +
           engine::sdk::SdkSettings::Usage();
}

}  // namespace app
