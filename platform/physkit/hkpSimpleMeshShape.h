#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkpShape.h"

#include <memory>
#include <vector>

class btTriangleMesh;

// A triangle mesh for fixed bodies: vertices and three vertex indices per triangle.
class hkpSimpleMeshShape : public hkpShape
{
public:
    struct Triangle
    {
        int m_a;
        int m_b;
        int m_c;
    };

    // Triangles with an index outside the vertices or a non-finite corner are reported and left out.
    hkpSimpleMeshShape(std::vector<hkVector4> const& vertices, std::vector<Triangle> const& triangles);
    ~hkpSimpleMeshShape() override;

    std::vector<hkVector4> const& getVertices() const { return m_vertices; }
    std::vector<Triangle> const& getTriangles() const { return m_triangles; }

private:
    struct Checked
    {
    };
    hkpSimpleMeshShape(std::vector<hkVector4> const& vertices, std::vector<Triangle> const& triangles, Checked);
    hkpSimpleMeshShape(std::vector<hkVector4> const& vertices, std::vector<Triangle> const& triangles,
                       std::unique_ptr<btTriangleMesh> mesh);

    std::vector<hkVector4> m_vertices;
    std::vector<Triangle> m_triangles;
    std::unique_ptr<btTriangleMesh> m_mesh;
};
