#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/ZKRGeometryData.h"

#include <vector>

class ZKRVertexDescription;

// Geometry whose vertices and indices are written straight into the frame's streaming buffers
// when the device draws it, never before. Segments of one kind may be drawn together by one
// submit when they share vertex layout and primitive type and fit the buffers.
class ZKRStreamSegment : public ZKRGeometryData
{
public:
    static constexpr unsigned int kMergeStream = 2;

    void preBatch() const override;
    // Locks room for every member in the streaming buffers, fills it and draws it in one call;
    // draws nothing when a buffer cannot be locked.
    void submit(IRALDevice& device) const override;
    unsigned int getMergeType() const override { return kMergeStream; }
    bool addBatch(ZKRGeometryData const& other) const override;

    virtual void fillVertices(void* dst) const = 0;
    virtual void fillIndices(unsigned short* dst, unsigned short baseVertex) const = 0;
    virtual int getIndexCount() const = 0;
    virtual int getPrimType() const = 0;
    virtual int getPrimCount() const = 0;
    virtual ZKRVertexDescription const* getVertexDesc() const = 0;
    virtual int getVertexCount() const = 0;

private:
    void initBatch() const;

    mutable std::vector<ZKRStreamSegment const*, ZKAllocator<ZKRStreamSegment const*, static_cast<eAllocBucket>(8)>>
        mMembers;
    mutable int mTotalVertices = 0;
    mutable int mTotalIndices = 0;
};
