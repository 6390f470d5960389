#pragma once

#include "engine/tasks/CancellationToken.h"

namespace engine {

class Component;

// A token cancelled when the component is destroyed (already cancelled if it is). A task that
// awaits with it is stopped outright when that happens: it never runs on inside a dead object.
CancellationToken DestroyToken(const Component& component);

}  // namespace engine
