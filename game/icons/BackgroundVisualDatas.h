#pragma once

#include "game/icons/SpriteTable.h"

namespace game {

// The background of a consumer button, by the consumer's name.
class BackgroundVisualDatas : public SpriteTable {
public:
    static constexpr const char* ResourcePath = "BackgroundVisualDatas";
    static constexpr const char* TypeName = "BackgroundVisualDatas";
    static constexpr const char* File = "data/BackgroundVisualDatas.json";
};

}  // namespace game
