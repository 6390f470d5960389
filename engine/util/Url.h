#pragma once

#include <string>
#include <string_view>

namespace engine {

// URL query escaping.
class Url {
public:
    // Form escaping of UTF-8 text: letters, digits and "-_.~" stay, a space becomes "+", every
    // other byte (the reserved characters and "+" among them) becomes %XX in upper-case hex.
    static std::string Escape(std::string_view text);
};

}  // namespace engine
