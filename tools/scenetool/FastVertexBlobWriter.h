#pragma once
// Builds the fast vertex blob of a mesh section (docs/fast-vertex-blob.md): interleaved
// float positions, normals and one texture-coordinate set, with colours and skin weights when
// asked. Skin weights are two elements of four 4-byte values: the weights (0-255 as floats) and
// the bone indices (0xFFFFFFFF after the last influence).
#include <cstdint>
#include <vector>

struct SceneVertex
{
    float position[3] = {};
    float normal[3] = {0, 1, 0};
    float uv[2] = {};
    std::uint8_t colour[4] = {255, 255, 255, 255};
    std::uint32_t bones[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    float weights[4] = {};
};

// False, with a message on standard error, when the engine's own loader refuses the result.
bool buildFastVertexBlob(std::vector<SceneVertex> const& vertices, bool colours, bool skinned,
                         std::vector<std::uint8_t>& blob);
