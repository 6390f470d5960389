#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Holds a control at its place on the 1080-wide layout, measured from the nearer side of its
// parent, so a narrower canvas (a taller phone) does not cut it off and it keeps its margin.
void KeepBySide(engine::GameObject& object);

}  // namespace game
