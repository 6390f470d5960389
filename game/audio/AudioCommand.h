#pragma once

namespace game {

// What to do with a sound that plays for a while (the background music).
enum class AudioCommand {
    Play = 0,
    Pause = 1,
    Stop = 2,
};

}  // namespace game
