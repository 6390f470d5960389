#pragma once

#include <string_view>
#include <tuple>

namespace engine::json {

// The typed JSON layer reads and writes a record through one static table of (JSON name, field)
// entries, declared once beside the fields:
//
//     struct Reward {
//         int amount = 1;                     // a member missing from the data keeps this
//         std::optional<std::string> label;   // null empties it
//         std::vector<int> days;
//         std::map<int, std::string> notes;   // int keys are written as text: {"3": "..."}
//
//         static constexpr std::tuple JsonMembers{
//             engine::json::Member("amount", &Reward::amount),
//             engine::json::Member("label", &Reward::label),
//             engine::json::Member("days", &Reward::days),
//             engine::json::Member("notes", &Reward::notes),
//         };
//     };
//
//     Reward reward = engine::Json::Read<Reward>(text);
//     std::string text = engine::Json::Write(reward, engine::json::Style::Cache);
//
// Names are matched exactly, else ignoring ASCII case; two entries whose names differ only in
// case fail to compile. A derived record extends its base's table:
//
//     static constexpr std::tuple OwnMembers{
//         engine::json::Member("coins", &CoinsReward::coins),
//     };
//     static constexpr auto JsonMembers = std::tuple_cat(Reward::JsonMembers, OwnMembers);
//
// and a record with no members has `static constexpr std::tuple<> JsonMembers{};`.
//
// A type that reads and writes itself instead declares
//     static void ReadJson(const engine::json::Value& value, T& into);
//     static engine::json::Value WriteJson(const T& value, engine::json::Style style);
// and those are used wherever the type appears. Polymorphic bases: see Family.h.
template <class Owner, class T>
struct Member {
    constexpr Member(std::string_view jsonName, T Owner::*memberField) : name(jsonName), field(memberField) {}
    std::string_view name;
    T Owner::*field;
};

}  // namespace engine::json
