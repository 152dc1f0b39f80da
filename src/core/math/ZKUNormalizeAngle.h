#pragma once

// The angle (radians) wrapped into [-pi, pi]. Small multiples of a turn are stepped off one turn at
// a time; large angles take fmod.
float ZKUNormalizeAngle(float angle);
