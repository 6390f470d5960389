#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Prefab.h"

namespace game {

// The level scene's templates and its theme colours.
namespace level_templates {

constexpr engine::Color Paper = engine::Color::FromBytes(247, 244, 236);
constexpr engine::Color Night = engine::Color::FromBytes(23, 24, 31);
constexpr engine::Color Ink = engine::Color::FromBytes(38, 40, 47);
constexpr engine::Color Chalk = engine::Color::FromBytes(232, 230, 223);
constexpr engine::Color TileLight = engine::Color::FromBytes(233, 228, 212);
constexpr engine::Color TileDark = engine::Color::FromBytes(46, 49, 64);
constexpr engine::Color SelectedLight = engine::Color::FromBytes(91, 90, 102);
constexpr engine::Color SelectedDark = engine::Color::FromBytes(216, 212, 198);
// A selected tile in the dark look: its white word must also read on a plain dark tile lit by Link,
// which keeps the plain fill.
constexpr engine::Color SelectedTileDark = engine::Color::FromBytes(112, 110, 130);
constexpr engine::Color CircleActive = engine::Color::FromBytes(111, 108, 122);
constexpr engine::Color CirclePassive = engine::Color::FromBytes(216, 211, 196);

// A tile: outline behind a rounded background, the word, and a hint mark in the corner.
engine::Prefab Word();
// The icon and amount of a reward carried by a tile.
engine::Prefab WordReward();
// A found group's bar: the title over the words, in the group's colour.
engine::Prefab WinPanel();
// A topic bar: the title alone.
engine::Prefab TopicPanel();
// A hint bubble with the topic.
engine::Prefab HintPanel();
engine::Prefab MistakeCircle();
// A numbered slot of the found-groups popup.
engine::Prefab GroupPlaceHolder();

}  // namespace level_templates
}  // namespace game
