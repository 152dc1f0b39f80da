#pragma once
#include "render/ZKRFastVertexFormat.h"

class ZKRCollisionResult;
class ZKULineSegment;
struct ZKRFastOutputFormat;

// Picks a segment against the triangles of an index list over vertex data, in the data's own
// space. The nearest hit wins (the earlier triangle on a tie); the result's distance receives its
// square, and the other wanted outputs the corners' values weighted at the hit. Triangle i has the
// corners baseVertex + indices[firstIndex + 3i .. 3i + 2], wrapping at 16 bits; a triangle with a
// corner outside the data is skipped. Holds nothing: made on the stack for each pick.
class ZKRBufferCollider
{
public:
    // False for null indices, the result untouched.
    bool fastRayPick(ZKULineSegment const& segment, ZKRCollisionResult* result, unsigned int firstIndex,
                     unsigned short const* indices, unsigned short baseVertex, unsigned int triangleCount,
                     ZKRFastVertexFormat const& format) const;
    // The same over the processor skinner's output.
    bool outListRayPick(ZKULineSegment const& segment, ZKRCollisionResult* result, unsigned int firstIndex,
                        unsigned short const* indices, unsigned short baseVertex, unsigned int triangleCount,
                        ZKRFastOutputFormat const& format) const;
};
