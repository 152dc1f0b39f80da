#pragma once
// Simple shapes the authored scenes build their meshes from, as triangle lists. Each shape is
// centred on a point; its triangles wind counter-clockwise seen from outside (from inside when
// inward is set).
#include "FastVertexBlobWriter.h"

#include <cstdint>
#include <vector>

struct ShapeOut
{
    std::vector<SceneVertex>& vertices;
    std::vector<std::uint16_t>& indices;
};

namespace MeshShapes
{
void box(ShapeOut out, float const (&centre)[3], float const (&size)[3]);
// A grid in the xz plane, cells × cells quads; heights follow amplitude · sin(x) · cos(z).
void grid(ShapeOut out, float const (&centre)[3], float width, float depth, int cells, float amplitude);
// A closed cylinder along y.
void cylinder(ShapeOut out, float const (&centre)[3], float radius, float height, int segments);
// A sphere, or its upper half; inward turns it into a dome seen from inside.
void sphere(ShapeOut out, float const (&centre)[3], float radius, int segments, int rings, bool upperHalf,
            bool inward);
} // namespace MeshShapes
