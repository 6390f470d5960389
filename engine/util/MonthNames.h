#pragma once

#include <array>
#include <string>

namespace engine {

// A culture's month names, January first. Languages that inflect the name beside a day number
// ("5 марта" but "март") give that form as genitive; elsewhere both are the same.
struct MonthNames {
    std::array<std::string, 12> names;
    std::array<std::string, 12> genitive;

    explicit MonthNames(std::array<std::string, 12> names_) : names(names_), genitive(std::move(names_)) {}
    MonthNames(std::array<std::string, 12> names_, std::array<std::string, 12> genitive_)
        : names(std::move(names_)), genitive(std::move(genitive_)) {}

    // English, as the invariant culture spells them.
    static const MonthNames& Invariant();
};

}  // namespace engine
