#pragma once
// Products and rotations of 4x4 float matrices stored row-major (element (r, c) at r * 4 + c), for
// column vectors.

// out = b * a: a applied first, then b. out may alias a or b.
void MALMatrixMultiply(float* out, float const* a, float const* b);

// m = Ry(yaw) * Rx(pitch) * Rz(roll), radians, right-handed: roll is applied first, yaw last. No
// translation; row 3 is (0, 0, 0, 1).
void MALMatrixYawPitchRoll(float* m, float yaw, float pitch, float roll);
