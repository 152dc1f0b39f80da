#pragma once
#include "render/ZKRGeometryData.h"

// The kit's current vertex and index arrays as geometry of the renderer's streaming buffers. The
// vertices are copied once per SetVertexData, however many triangle lists use them; the indices
// are drawn in place.
class ZKGFxVertexStream : public ZKRGeometryData
{
public:
    enum RenderMethodType
    {
        kRenderNone = 0,
        kRenderIndexedTriList = 1,
        kRenderLineStrip = 2
    };
    struct PrimitiveDesc
    {
        int baseVertexIndex = 0;
        int minVertexIndex = 0;
        int numVertices = 0;
        int startIndex = 0;
        int triangleCount = 0;
    };

    // Bytes per vertex of a kit vertex format.
    static int vertexSize(int format);

    void setVertexData(void const* data, int count, int format);
    void setIndexData(void const* data, int count, int format);
    // Uploads what has not been uploaded and keeps the draw; false (drawing nothing) when the
    // streaming buffer cannot be locked.
    bool PrepareVertexData(PrimitiveDesc const& desc);
    // Copies lineCount + 1 vertices from baseVertexIndex for a line strip; false, drawing nothing,
    // when they are not all in the kit's array or the lock fails.
    bool prepareLineStrip(int baseVertexIndex, int lineCount);

    void submit(IRALDevice& device) const override;

    void const* getVertexData() const { return mpVertices; }
    void const* getIndexData() const { return mpIndices; }
    int getVertexFormat() const { return mVertexFormat; }
    int getIndexFormat() const { return mIndexFormat; }

private:
    bool upload(void const* from, int count);

    void const* mpVertices = nullptr;
    void const* mpIndices = nullptr;
    int mVertexFormat = 0;
    int mVertexSize = 0;
    int mIndexFormat = 0;
    int mVertexCount = 0;
    int mStripLines = 0;
    int mIndexCount = 0;
    bool mUploaded = false;
    bool mIndexBound = false;
    int mBaseVertex = 0;
    int mIndexBase = 0;
    int mStride = 0;
    PrimitiveDesc mDesc;
    RenderMethodType mMethod = kRenderNone;
};
