#pragma once

#include "game/icons/SpriteTable.h"

namespace game {

// The icon of every reward, consumer, mission and event, by its lower-case name.
class IconVisualDatas : public SpriteTable {
public:
    static constexpr const char* ResourcePath = "IconVisualDatas";
    static constexpr const char* TypeName = "IconVisualDatas";
    static constexpr const char* File = "data/IconVisualDatas.json";
};

}  // namespace game
