#pragma once

// The rows of the renderer's light-rig value: four rows of four floats.
namespace ZKRLightRigOffsets
{
inline constexpr unsigned int kDirOffset = 0;
inline constexpr unsigned int kDiffuseOffset = 1;
inline constexpr unsigned int kSpecularOffset = 2;
inline constexpr unsigned int kAmbientOffset = 3;
// The rows one light takes.
inline constexpr unsigned int kLightOffset = 3;
inline constexpr unsigned int kRowSize = 16;
inline constexpr unsigned int kValueSize = 64;
} // namespace ZKRLightRigOffsets
