#pragma once

#include <string_view>

#include "engine/json/Family.h"

namespace game {

class BaseMission;

// Reads a mission definition into the class its "type" names; a number outside MissionType reads
// as no mission, with one warning.
class MissionTypeDataJsonConverter {
public:
    static constexpr std::string_view Name = "MissionTypeDataJsonConverter";
    static const engine::json::Family<BaseMission>& Family();
};

}  // namespace game
