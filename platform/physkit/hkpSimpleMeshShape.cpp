/*
 * Turns vertices and index triples into a Bullet triangle mesh and a collision shape over it. Bad
 * triangles are dropped first, and the chain of constructors then makes the mesh before the base
 * class, which needs a finished Bullet shape. The mesh is owned here because the Bullet shape
 * reads its triangles through a pointer.
 */
#include "physkit/hkpSimpleMeshShape.h"

#include "physkit/hkError.h"
#include "physkit/hkpBullet.h"
#include "physkit/hkpFinite.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace
{
constexpr int kMeshReport = 0x6B4D5348;

bool valid(std::vector<hkVector4> const& vertices, hkpSimpleMeshShape::Triangle const& t)
{
    int const n = static_cast<int>(vertices.size());
    // The range test comes first and guards the subscript: with 4 vertices, index 4 or -1 fails
    // before any vertex is read.
    for (int i : {t.m_a, t.m_b, t.m_c})
        if (i < 0 || i >= n || !hkpFinite::check(vertices[static_cast<std::size_t>(i)], "mesh vertex"))
            return false;
    return true;
}

std::vector<hkpSimpleMeshShape::Triangle> validTriangles(std::vector<hkVector4> const& vertices,
                                                         std::vector<hkpSimpleMeshShape::Triangle> const& triangles)
{
    std::vector<hkpSimpleMeshShape::Triangle> kept;
    for (auto const& t : triangles)
        if (valid(vertices, t))
            kept.push_back(t);
    if (kept.size() != triangles.size())
        hkError::report(kMeshReport, "mesh triangles with a bad corner were left out");
    return kept;
}

std::unique_ptr<btTriangleMesh> makeMesh(std::vector<hkVector4> const& v,
                                         std::vector<hkpSimpleMeshShape::Triangle> const& triangles)
{
    auto mesh = std::make_unique<btTriangleMesh>();
    // The last argument false tells Bullet not to search for equal vertices to merge, so each
    // triangle brings its own three corners.
    for (auto const& t : triangles)
        mesh->addTriangle(hkpToBullet(v[static_cast<std::size_t>(t.m_a)]), hkpToBullet(v[static_cast<std::size_t>(t.m_b)]),
                          hkpToBullet(v[static_cast<std::size_t>(t.m_c)]), false);
    return mesh;
}

// The simulation cannot build a tree over no triangles, so an empty mesh is an empty shape.
btCollisionShape* makeShape(btTriangleMesh* mesh)
{
    if (mesh->getNumTriangles() == 0)
        return new btEmptyShape;
    return new btBvhTriangleMeshShape(mesh, true);
}
} // namespace

hkpSimpleMeshShape::hkpSimpleMeshShape(std::vector<hkVector4> const& vertices, std::vector<Triangle> const& triangles)
    : hkpSimpleMeshShape(vertices, validTriangles(vertices, triangles), Checked{})
{
}

// The empty tag keeps this overload apart from the public one, which has the same two arguments.
// Its triangles must already be filtered, as makeMesh subscripts without checks.
hkpSimpleMeshShape::hkpSimpleMeshShape(std::vector<hkVector4> const& vertices, std::vector<Triangle> const& triangles,
                                       Checked)
    : hkpSimpleMeshShape(vertices, triangles, makeMesh(vertices, triangles))
{
}

// The base is built before the members, so mesh.get() is read before the pointer is moved into
// m_mesh; the move leaves the mesh at the same address. The vertices are stored whole, unused ones
// included, to keep the indices valid.
hkpSimpleMeshShape::hkpSimpleMeshShape(std::vector<hkVector4> const& vertices, std::vector<Triangle> const& triangles,
                                       std::unique_ptr<btTriangleMesh> mesh)
    : hkpShape(HK_SHAPE_TRIANGLE_MESH, makeShape(mesh.get())), m_vertices(vertices), m_triangles(triangles),
      m_mesh(std::move(mesh))
{
}

hkpSimpleMeshShape::~hkpSimpleMeshShape() = default;
