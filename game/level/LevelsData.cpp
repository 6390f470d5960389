/*
 * Turns catalogue records into levels. A value is sought in the record first, then in Meta, then
 * among fixed defaults; GetLevelJson stops after Meta. The static GetLevel resolves each word
 * reference against the remote group tables, so those must be loaded before a level is built,
 * while the JSON form does without them.
 */
#include "game/level/LevelsData.h"

#include <charconv>
#include <stdexcept>

#include "engine/json/Json.h"
#include "game/config/RemoteConfig.h"

namespace game {
namespace {

struct GroupReference {
    std::string key;
    int variant = 0;
};

// "key" or "key-variant"; past a second hyphen nothing counts.
GroupReference Parse(const std::string& reference) {
    const std::size_t first = reference.find('-');
    if (first == std::string::npos) return {reference, 0};
    const std::size_t second = reference.find('-', first + 1);
    const std::string digits =
        reference.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int variant = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), variant);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("group reference '" + reference + "': variant out of range");
    // std::from_chars stops at the first character that is not a digit, so the end is compared
    // too: "pets-2" gives variant 2, but "pets-2x" and "pets-" throw.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        throw std::invalid_argument("group reference '" + reference + "': variant is not a number");
    return {reference.substr(0, first), variant};
}

// Empty pieces are kept: "a||b" gives three words, the middle one empty.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        words.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return words;
        start = bar + 1;
    }
}

}  // namespace

std::optional<LevelJsonData> LevelsData::WithMeta(int level) const {
    const auto found = Levels.find(std::to_string(level));
    if (found == Levels.end()) return std::nullopt;
    // Works on a copy, so the catalogue keeps its gaps. A value missing from Meta as well stays
    // empty.
    LevelJsonData record = found->second;
    if (!record.Difficulty) record.Difficulty = Meta.Difficulty;
    if (!record.Language) record.Language = Meta.Language;
    if (!record.MaxRow) record.MaxRow = Meta.MaxRow;
    if (!record.GroupCount) record.GroupCount = Meta.GroupCount;
    return record;
}

std::optional<Level> LevelsData::GetLevel(int level) const {
    std::optional<LevelJsonData> record = WithMeta(level);
    if (!record) return std::nullopt;
    // Difficulty is not filled here; the record form falls back to EASY itself.
    if (!record->Language) record->Language = "en";
    if (!record->MaxRow) record->MaxRow = 7;
    if (!record->GroupCount) record->GroupCount = 6;
    return GetLevel(*record);
}

Level LevelsData::GetLevel(const LevelJsonData& data) {
    const auto groups = RemoteConfig::Groups();
    const auto titles = RemoteConfig::GroupIDs();
    // Checked before the loop, so even a record without words throws.
    if (!groups || !titles) throw std::runtime_error("the group tables are not loaded");

    Level level;
    level.difficulty = data.Difficulty.value_or(Difficulty::EASY);
    level.language = data.Language.value_or("en");
    level.maxRow = data.MaxRow.value_or(7);
    level.groupCount = data.GroupCount.value_or(6);
    for (const std::string& reference : data.WordIDs) {
        const GroupReference parsed = Parse(reference);
        auto group = std::make_shared<LevelData>();
        // Keeps the whole reference with its variant, while both lookups use the bare key.
        group->GroupID = reference;
        if (auto title = titles->find(parsed.key); title != titles->end()) group->title = title->second;
        // An unknown key still yields a group, without words, so titles matches WordIDs in count
        // and order. A known key with a variant past its list throws: with two variants only 0 and
        // 1 pass.
        if (auto variants = groups->find(parsed.key); variants != groups->end()) {
            if (parsed.variant < 0 || parsed.variant >= static_cast<int>(variants->second.size()))
                throw std::out_of_range("group reference '" + reference + "': no such variant");
            group->words = Split(variants->second[static_cast<std::size_t>(parsed.variant)]);
        }
        level.titles.push_back(std::move(group));
    }
    return level;
}

std::optional<std::string> LevelsData::GetLevelJson(int level) const {
    const std::optional<LevelJsonData> record = WithMeta(level);
    if (!record) return std::nullopt;
    return engine::Json::Write(*record);
}

}  // namespace game
