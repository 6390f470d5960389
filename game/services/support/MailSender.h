#pragma once

#include <string>
#include <string_view>

namespace game {

// The support mail: the player's mail program opens with a subject naming the message type and
// a body of the player's ids and the device's details below room for the player's words.
class MailSender {
public:
    // False, with a log line, when no support address is set or the link cannot be opened.
    static bool Send(std::string_view messageType = {});

    // "Quadrelle [type]", "Support" when no type is given.
    static std::string Subject(std::string_view messageType);
    static std::string Body();
};

}  // namespace game
