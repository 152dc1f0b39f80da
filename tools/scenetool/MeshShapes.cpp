/*
 * Appends boxes, height grids, cylinders and spheres to a caller's vertex and index lists. Each
 * shape adds its vertices through add, which returns an index into the whole list, and joins them
 * with quad or single triangles, so several shapes can share one pair of lists. Indices are 16
 * bits wide, so a shared list must stay within 65536 vertices. Segment, ring and cell counts must
 * be at least 1, because they are divisors.
 */
#include "MeshShapes.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265f;

std::uint16_t add(ShapeOut& out, float x, float y, float z, float nx, float ny, float nz, float u, float v)
{
    SceneVertex vertex;
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.position[2] = z;
    vertex.normal[0] = nx;
    vertex.normal[1] = ny;
    vertex.normal[2] = nz;
    vertex.uv[0] = u;
    vertex.uv[1] = v;
    out.vertices.push_back(vertex);
    return static_cast<std::uint16_t>(out.vertices.size() - 1);
}

// Splits the quad along the a-c diagonal; the corners must go round the edge in order, since that
// order sets the winding of both triangles.
void quad(ShapeOut& out, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d)
{
    out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
}
} // namespace

void MeshShapes::box(ShapeOut out, float const (&centre)[3], float const (&size)[3])
{
    // Each face: normal axis and sign, and the two axes spanning it (right-handed with the normal).
    static int const faces[6][4] = {{0, 1, 1, 2},  {0, -1, 2, 1}, {1, 1, 2, 0},
                                    {1, -1, 0, 2}, {2, 1, 0, 1},  {2, -1, 1, 0}};
    for (auto const& face : faces)
    {
        int const n = face[0], s = face[1], a = face[2], b = face[3];
        // Faces share no corners, so each keeps its flat normal: 24 vertices and 36 indices a box.
        std::uint16_t corner[4];
        static float const uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k)
        {
            float p[3], normal[3] = {0, 0, 0};
            normal[n] = static_cast<float>(s);
            p[n] = centre[n] + s * size[n] / 2;
            p[a] = centre[a] + (uv[k][0] - 0.5f) * size[a] * s;
            p[b] = centre[b] + (uv[k][1] - 0.5f) * size[b];
            corner[k] = add(out, p[0], p[1], p[2], normal[0], normal[1], normal[2], uv[k][0], uv[k][1]);
        }
        quad(out, corner[0], corner[1], corner[2], corner[3]);
    }
}

void MeshShapes::grid(ShapeOut out, float const (&centre)[3], float width, float depth, int cells,
                      float amplitude, std::vector<GridDip> const& dips)
{
    auto const first = static_cast<std::uint16_t>(out.vertices.size());
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
        {
            float const u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
            float const x = (u - 0.5f) * width, z = (v - 0.5f) * depth;
            // Heights and dips use x and z before the centre is added, so moving a grid does not
            // change its relief.
            float y = amplitude * std::sin(x) * std::cos(z);
            // Bounds are inclusive and dips add up: a vertex in two dips of depth 1 and 2 sinks by
            // 3.
            for (GridDip const& dip : dips)
                y -= x >= dip.x0 && x <= dip.x1 && z >= dip.z0 && z <= dip.z1 ? dip.depth : 0.0f;
            add(out, centre[0] + x, centre[1] + y, centre[2] + z, 0, 1, 0, u * cells, v * cells);
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
        {
            // A row holds cells + 1 vertices. With 4 cells and first 0, i 1 and j 2 give 11, and
            // the quad is 11, 16, 17, 12.
            auto const at = static_cast<std::uint16_t>(first + j * (cells + 1) + i);
            quad(out, at, static_cast<std::uint16_t>(at + cells + 1),
                 static_cast<std::uint16_t>(at + cells + 2), static_cast<std::uint16_t>(at + 1));
        }
}

void MeshShapes::cylinder(ShapeOut out, float const (&centre)[3], float radius, float height, int segments)
{
    auto const first = static_cast<std::uint16_t>(out.vertices.size());
    // One column more than segments: the last lies on the first but carries u 1, so the texture
    // does not run backwards across the closing quad.
    for (int i = 0; i <= segments; ++i)
    {
        float const angle = 2 * kPi * i / segments, c = std::cos(angle), s = std::sin(angle);
        float const u = static_cast<float>(i) / segments;
        add(out, centre[0] + radius * c, centre[1] - height / 2, centre[2] + radius * s, c, 0, s, u, 0);
        add(out, centre[0] + radius * c, centre[1] + height / 2, centre[2] + radius * s, c, 0, s, u, 1);
    }
    for (int i = 0; i < segments; ++i)
    {
        auto const at = static_cast<std::uint16_t>(first + 2 * i);
        quad(out, at, static_cast<std::uint16_t>(at + 1), static_cast<std::uint16_t>(at + 3),
             static_cast<std::uint16_t>(at + 2));
    }
    for (float side : {1.0f, -1.0f})
    {
        std::uint16_t const middle =
            add(out, centre[0], centre[1] + side * height / 2, centre[2], 0, side, 0, 0.5f, 0.5f);
        // The rim needs its own vertices because its normals point along y, unlike the side's. Its
        // texture coordinates form a flat disc, so there is no seam column and the last triangle
        // wraps to the first vertex by the modulo.
        auto const rim = static_cast<std::uint16_t>(out.vertices.size());
        for (int i = 0; i < segments; ++i)
        {
            float const angle = 2 * kPi * i / segments, c = std::cos(angle), s = std::sin(angle);
            add(out, centre[0] + radius * c, centre[1] + side * height / 2, centre[2] + radius * s, 0, side,
                0, 0.5f + c / 2, 0.5f + s / 2);
        }
        for (int i = 0; i < segments; ++i)
        {
            auto const a = static_cast<std::uint16_t>(rim + i);
            auto const b = static_cast<std::uint16_t>(rim + (i + 1) % segments);
            // Angles run from x towards z, clockwise seen from above, so the top takes the rim in
            // reverse to face up.
            if (side > 0)
                out.indices.insert(out.indices.end(), {middle, b, a});
            else
                out.indices.insert(out.indices.end(), {middle, a, b});
        }
    }
}

void MeshShapes::sphere(ShapeOut out, float const (&centre)[3], float radius, int segments, int rings,
                        bool upperHalf, bool inward)
{
    auto const first = static_cast<std::uint16_t>(out.vertices.size());
    float const lowest = upperHalf ? 0.0f : -kPi / 2;
    for (int r = 0; r <= rings; ++r)
    {
        // With 4 rings a full sphere has rows at -90, -45, 0, 45 and 90 degrees, an upper half at
        // 0, 22.5, 45, 67.5 and 90. The half stays open at the equator.
        float const lat = lowest + (kPi / 2 - lowest) * r / rings;
        for (int i = 0; i <= segments; ++i)
        {
            float const lon = 2 * kPi * i / segments;
            float const nx = std::cos(lat) * std::cos(lon), ny = std::sin(lat),
                        nz = std::cos(lat) * std::sin(lon);
            float const flip = inward ? -1.0f : 1.0f;
            add(out, centre[0] + radius * nx, centre[1] + radius * ny, centre[2] + radius * nz, flip * nx,
                flip * ny, flip * nz, static_cast<float>(i) / segments, static_cast<float>(r) / rings);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < segments; ++i)
        {
            auto const a = static_cast<std::uint16_t>(first + r * (segments + 1) + i);
            auto const up = static_cast<std::uint16_t>(a + segments + 1);
            // The corner order must turn round together with the normals above, or the two would
            // face opposite ways.
            if (inward)
                quad(out, a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(up + 1), up);
            else
                quad(out, a, up, static_cast<std::uint16_t>(up + 1), static_cast<std::uint16_t>(a + 1));
        }
}
