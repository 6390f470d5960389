#pragma once

#include <memory>
#include <string>

#include "engine/scene/Prefab.h"

namespace game {

class PuzzlePicture;

// The template of a month picture: a PuzzleComponent the picture's size over a faint copy of the
// picture, with one hidden PuzzlePiece a cell, in piece order. Each piece clips the whole picture
// to its cell, so all pieces share the picture's one raster at any size.
engine::Prefab MakePuzzleTemplate(const std::string& key, std::shared_ptr<const PuzzlePicture> picture);

}  // namespace game
