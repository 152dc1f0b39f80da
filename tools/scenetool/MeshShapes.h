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
// A patch of a grid: the vertices whose x and z lie within [x0, x1] and [z0, z1] (relative to the
// grid's centre) sink by depth (rise, when it is negative), and the cells around them slope to them.
struct GridDip
{
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0, depth = 0;
};

// A grid in the xz plane, cells × cells quads; heights follow amplitude · sin(x) · cos(z), less the
// depth of every dip a vertex lies in.
void grid(ShapeOut out, float const (&centre)[3], float width, float depth, int cells, float amplitude,
          std::vector<GridDip> const& dips = {});
// A closed cylinder along y.
void cylinder(ShapeOut out, float const (&centre)[3], float radius, float height, int segments);
// A sphere, or its upper half; inward turns it into a dome seen from inside.
void sphere(ShapeOut out, float const (&centre)[3], float radius, int segments, int rings, bool upperHalf,
            bool inward);
} // namespace MeshShapes
