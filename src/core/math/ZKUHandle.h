#pragma once

// Names a part inside its owner (a particle system's simulators, emitters, modifiers and
// renderer); -1 is no handle.
using ZKUHandle = int;
constexpr ZKUHandle kInvalidHandle = -1;
