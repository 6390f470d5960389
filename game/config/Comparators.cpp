/*
 * Evaluates a condition by splitting it at the bar, reading the number and handing two ints with
 * the operator to Get. EvaluateEventCondition chooses by kind and leaves versions to
 * EvaluateVersionCondition, while a platform is compared by name and has no operator.
 */
#include "game/config/Comparators.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/device/Application.h"
#include "game/config/Version.h"
#include "game/player/User.h"

namespace game {
namespace {

// from_chars stops at the first character it cannot use, so the end check is what refuses "12a". A
// leading minus is accepted; a plus or a space is not.
int WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("a condition needs a whole number after \"|\", got \"" + std::string(text) + "\"");
    return value;
}

// The installed version's digits run together: 1.2.3 gives 123.
int VersionNumber(std::string_view version) {
    // Only dots are dropped: a version such as 1.2b keeps its letter and throws in WholeNumber.
    std::string digits;
    for (char c : version) {
        if (c != '.') digits += c;
    }
    return WholeNumber(digits);
}

// (operator, number)
std::pair<std::string_view, std::string_view> Split(std::string_view condition) {
    // ">=|5" gives ">=" and "5". Both views point into the condition's own characters, so those
    // must outlive the result.
    const std::size_t bar = condition.find('|');
    if (bar == std::string_view::npos)
        throw std::invalid_argument("a condition is \"operator|number\", got \"" + std::string(condition) + "\"");
    return {condition.substr(0, bar), condition.substr(bar + 1)};
}

}  // namespace

bool Comparators::Get(std::string_view op, int a, int b) {
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    throw std::out_of_range("no comparator for the operator \"" + std::string(op) + "\"");
}

bool Comparators::EvaluateEventCondition(std::string_view kind, std::string_view condition) {
    if (kind == "Platform") {
        const engine::device::Platform platform = engine::Application::GetPlatform();
        return (condition == "Android" && platform == engine::device::Platform::Android) ||
               (condition == "Ios" && platform == engine::device::Platform::IOS);
    }
    if (kind == "Version") return EvaluateVersionCondition(condition, engine::Application::Version());
    if (kind != "Level") return false;
    const auto [op, number] = Split(condition);
    return Get(op, User::GetLevel(), WholeNumber(number));
}

bool Comparators::EvaluateVersionCondition(std::string_view condition, std::string_view installed) {
    const auto [op, number] = Split(condition);
    // With 1.2.3 installed, ">|124" tests 124 > 123 and holds.
    if (number.find('.') == std::string_view::npos) return Get(op, WholeNumber(number), VersionNumber(installed));
    const auto wanted = Version::Parse(number);
    const auto current = Version::Parse(installed);
    if (!wanted || !current)
        throw std::invalid_argument("a version condition needs dotted numbers, got \"" + std::string(number) + "\"");
    // Testing the comparison's result against 0 keeps the wanted version on the left, as in the
    // whole-number branch.
    return Get(op, Version::Compare(*wanted, *current), 0);
}

}  // namespace game
