#include "app/Options.h"

#include <stdexcept>

namespace app {
namespace {

int ToInt(const std::string& flag, const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0) throw std::invalid_argument(flag + " needs a whole number, got \"" + text + "\"");
    return value;
}

double ToSeconds(const std::string& flag, const std::string& text) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0) throw std::invalid_argument(flag + " needs seconds, got \"" + text + "\"");
    return value;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--frames") {
            options.frames = ToInt(flag, value());
        } else if (flag == "--seconds") {
            options.seconds = ToSeconds(flag, value());
        } else if (flag == "--data-dir") {
            options.dataDir = value();
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else {
            throw std::invalid_argument("unknown flag " + flag);
        }
    }
    return options;
}

const char* Usage() {
    return "usage: quadrelle [flags]\n"
           "  --headless         no window; the frame loop runs on a stepped clock (60 frames a second)\n"
           "  --frames N         run N frames, then quit\n"
           "  --seconds S        run S seconds of game time, then quit\n"
           "  --data-dir DIR     keep saves and logs in DIR instead of $XDG_DATA_HOME/quadrelle\n"
           "  --help             this text\n";
}

}  // namespace app
