#pragma once
#include "render/ZKRGeometryData.h"

class ZKRVertexDescription;

// Geometry whose vertices and indices are written straight into the frame's streaming buffers
// when the device draws it, never before.
class ZKRStreamSegment : public ZKRGeometryData
{
public:
    // Locks room in the streaming buffers, fills it and draws it in one call; draws nothing when a
    // buffer cannot be locked.
    void submit(IRALDevice& device) const override;

    virtual void fillVertices(void* dst) const = 0;
    virtual void fillIndices(unsigned short* dst, unsigned short baseVertex) const = 0;
    virtual int getIndexCount() const = 0;
    virtual int getPrimType() const = 0;
    virtual int getPrimCount() const = 0;
    virtual ZKRVertexDescription const* getVertexDesc() const = 0;
    virtual int getVertexCount() const = 0;

};
