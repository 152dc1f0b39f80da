/*
 * Builds a ready-to-draw quad of two triangles: the constructor creates the vertex and index
 * buffers and copies the corners and indices in, and submit binds both and issues one indexed
 * draw. The buffers belong to the quad and go with it.
 */
#pragma once
// A quad of half-width 0.3 about its world transform's origin, with texture coordinates 0 to 1,
// in static buffers of the renderer's buffer manager.
#include "render/ZKRBufferManager.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRStaticIB.h"
#include "render/ZKRStaticVB.h"
#include "render/ZKRVertComponents.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/IRALDevice.h"

#include <cstring>
#include <memory>

class TexturedQuad : public ZKRGeometryData
{
public:
    explicit TexturedQuad(ZKRBufferManager& buffers)
    {
        // One layout serves every quad, so its components are pushed only while it is still empty;
        // pushing them again would describe a longer vertex than the one below.
        static ZKRVertexDescription layout;
        if (layout.getComponents().empty())
        {
            layout.pushComponent(ZKRVertComponentPosition::description());
            layout.pushComponent(ZKRVertComponentTexCoords0::description());
        }
        constexpr Vertex kCorners[4] = {{-0.3f, 0.3f, 0.0f, 0, 0},
                                        {0.3f, 0.3f, 0.0f, 1, 0},
                                        {-0.3f, -0.3f, 0.0f, 0, 1},
                                        {0.3f, -0.3f, 0.0f, 1, 1}};
        // Both triangles wind the same way, counter-clockwise seen from +z, and share the edge
        // between corners 1 and 2.
        constexpr unsigned short kIndices[6] = {1, 0, 2, 3, 1, 2};
        mVertices.reset(buffers.createStaticVB(layout, 4, false));
        mIndices.reset(buffers.createStaticIB(6, false));
        std::memcpy(mVertices->lockPrivate(0, 4, kBufferLock_Default), kCorners, sizeof kCorners);
        mVertices->unlock();
        std::memcpy(mIndices->lockPrivate(0, 6, kBufferLock_Default), kIndices, sizeof kIndices);
        mIndices->unlock();
    }
    void submit(IRALDevice& device) const override
    {
        mVertices->bind();
        mIndices->bind();
        device.drawIndexedPrim(kRALTriangleList, 0, 0, 4, 0, 2);
    }

private:
    // The fields must stay in the order of the layout's components, position then texture
    // coordinates, because the corners are copied in as raw bytes.
    struct Vertex
    {
        float x, y, z;
        float u, v;
    };

    std::unique_ptr<ZKRStaticVB> mVertices;
    std::unique_ptr<ZKRStaticIB> mIndices;
};
