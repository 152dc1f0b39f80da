/*
 * Finds the nearest triangle a segment hits, with one templated search serving two vertex layouts.
 * Each public pick wraps its format in a small reader class, and both readers offer the same
 * position, normal and texture-coordinate calls, so rayPick needs no knowledge of the storage. The
 * search reads only positions and keeps the nearest triangle so far. After the loop,
 * fillCollisionInfo reads normals and texture coordinates for that one triangle, and only those
 * the caller asked for.
 */
#include "render/ZKRBufferCollider.h"

#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "render/ZKRCollisionResult.h"
#include "render/ZKRFastOutputFormat.h"

#include <limits>

namespace
{
using Format = ZKRFastVertexFormat;

// Reads vertices through a fast vertex format's quantisation.
class FastVertices
{
public:
    explicit FastVertices(Format const& format) : mFormat(format) {}

    bool position(unsigned short v, ZKUVector3& out) const
    {
        return mFormat.GetElementAsUserType(v, Format::VE_Position, out);
    }
    bool normal(unsigned short v, ZKUVector3& out) const
    {
        return mFormat.GetElementAsUserType(v, Format::VE_Normal, out);
    }
    bool texCoords(unsigned short v, ZKUVector2& first, ZKUVector2& second) const
    {
        return mFormat.GetElementAsUserType(v, Format::VE_TexCoord, first, second);
    }
    // A component size of 0 marks an attribute the format lacks, so its element count is ignored
    // and no sets are reported.
    unsigned int texCoordSets() const
    {
        Format::BufferAttributes const& a = mFormat.GetVertexFormat()[Format::VE_TexCoord];
        return a.componentSize != 0 ? a.elements : 0;
    }

private:
    // Held by reference: the format must outlive the reader, which here lasts for a single pick.
    Format const& mFormat;
};

// Reads the skinner's float channels.
class OutputVertices
{
public:
    explicit OutputVertices(ZKRFastOutputFormat const& format) : mFormat(format) {}

    bool position(unsigned short v, ZKUVector3& out) const { return read3(0, v, out); }
    bool normal(unsigned short v, ZKUVector3& out) const { return read3(1, v, out); }
    // With a single set, second is left untouched; callers check texCoordSets before using it.
    bool texCoords(unsigned short v, ZKUVector2& first, ZKUVector2& second) const
    {
        float const* const f = at(2, v);
        if (f == nullptr)
        {
            return false;
        }
        first = ZKUVector2(f[0], f[1]);
        if (mFormat.numTexCoordSets > 1)
        {
            second = ZKUVector2(f[2], f[3]);
        }
        return true;
    }
    unsigned int texCoordSets() const { return mFormat.numTexCoordSets; }

private:
    // The vertex is checked before the address is formed, since an index list can name vertices
    // beyond the data. With a stride of 8 and a channelOffset of 3, the normal (channel 1) of
    // vertex 2 starts at float 1 x 3 + 2 x 8 = 19.
    float const* at(unsigned int channel, unsigned short v) const
    {
        if (mFormat.pData == nullptr || v >= mFormat.vertexCount)
        {
            return nullptr;
        }
        return mFormat.pData + static_cast<unsigned long>(channel) * mFormat.channelOffset +
               static_cast<unsigned long>(v) * mFormat.stride;
    }
    bool read3(unsigned int channel, unsigned short v, ZKUVector3& out) const
    {
        float const* const f = at(channel, v);
        if (f == nullptr)
        {
            return false;
        }
        out = ZKUVector3(f[0], f[1], f[2]);
        return true;
    }

    ZKRFastOutputFormat const& mFormat;
};

// The corner numbers are kept beside the positions so that the winner's other attributes can be
// read later without going back to the index list.
struct Triangle
{
    unsigned short corners[3];
    ZKUVector3 positions[3];
};

// Stops at the first unreadable corner and returns false, leaving out partly written, so callers
// must use it only on true.
template <class Vertices>
bool readTriangle(Vertices const& vertices, unsigned short const* indices, unsigned short baseVertex,
                  Triangle& out)
{
    for (int k = 0; k < 3; ++k)
    {
        // The sum is made as an int and cut to 16 bits: base 65530 plus index 10 is 65540, which
        // becomes vertex 4.
        out.corners[k] = static_cast<unsigned short>(baseVertex + indices[k]);
        if (!vertices.position(out.corners[k], out.positions[k]))
        {
            return false;
        }
    }
    return true;
}

// Blends three corner values by the hit's weights: values 0, 4 and 8 with weights 0.5, 0.25 and
// 0.25 give 0 + 1 + 2 = 3.
template <class T> T weighted(T const (&values)[3], ZKUVector3 const& w)
{
    return values[0] * w.x + values[1] * w.y + values[2] * w.z;
}

// Every wanted output but the distance, at the hit on the winning triangle.
template <class Vertices>
void fillCollisionInfo(ZKULineSegment const& segment, Vertices const& vertices, Triangle const& hit,
                       ZKRCollisionResult& result)
{
    ZKUVector3 w;
    // The search asked only for the distance, so the winning triangle is intersected once more,
    // this time for the corner weights.
    if (!segment.intersectTri(hit.positions[0], hit.positions[1], hit.positions[2], nullptr, &w))
    {
        return;
    }
    if (result.mpPosition != nullptr)
    {
        *result.mpPosition = weighted(hit.positions, w);
    }
    // The normal is written only if all three corners have one; otherwise the caller's value stays
    // as it was. The blend is not normalised again: unit normals along x and y at half weight each
    // give a length of about 0.71.
    ZKUVector3 normals[3];
    if (result.mpNormal != nullptr && vertices.normal(hit.corners[0], normals[0]) &&
        vertices.normal(hit.corners[1], normals[1]) && vertices.normal(hit.corners[2], normals[2]))
    {
        *result.mpNormal = weighted(normals, w);
    }
    // An output is wanted only if the caller gave storage and the data has that set, so with one
    // set the second output stays unchanged and the unfilled second array is never read.
    unsigned int const sets = vertices.texCoordSets();
    bool const wantFirst = result.mpTexCoord0 != nullptr && sets >= 1;
    bool const wantSecond = result.mpTexCoord1 != nullptr && sets >= 2;
    ZKUVector2 first[3];
    ZKUVector2 second[3];
    if ((wantFirst || wantSecond) && vertices.texCoords(hit.corners[0], first[0], second[0]) &&
        vertices.texCoords(hit.corners[1], first[1], second[1]) &&
        vertices.texCoords(hit.corners[2], first[2], second[2]))
    {
        if (wantFirst)
        {
            *result.mpTexCoord0 = weighted(first, w);
        }
        if (wantSecond)
        {
            *result.mpTexCoord1 = weighted(second, w);
        }
    }
}

// Leaves the result untouched on a miss, so a caller can tell a hit only by the return value. A
// null result is allowed and makes this a plain hit test.
template <class Vertices>
bool rayPick(Vertices const& vertices, ZKULineSegment const& segment, ZKRCollisionResult* result,
             unsigned int firstIndex, unsigned short const* indices, unsigned short baseVertex,
             unsigned int triangleCount)
{
    if (indices == nullptr)
    {
        return false;
    }
    // Starts at the largest float so that the first hit is accepted; the strict comparison below
    // then keeps the earlier of two equal hits.
    float best = std::numeric_limits<float>::max();
    bool found = false;
    Triangle hit;
    Triangle triangle;
    for (unsigned int i = 0; i < triangleCount; ++i)
    {
        float t = 0.0f;
        // The conditions must stay in this order: the positions are valid only after a successful
        // read, and t only after a hit.
        if (readTriangle(vertices, indices + firstIndex + 3ul * i, baseVertex, triangle) &&
            segment.intersectTri(triangle.positions[0], triangle.positions[1], triangle.positions[2], &t,
                                 nullptr) &&
            t < best)
        {
            best = t;
            // A copy, because the next pass overwrites triangle.
            hit = triangle;
            found = true;
        }
    }
    if (found && result != nullptr)
    {
        // The distance is written as a square, so a nearest hit at 3 reports 9; the comparisons in
        // the loop use the plain value.
        if (result->mpDistance != nullptr)
        {
            *result->mpDistance = best * best;
        }
        if (result->hasCollisionInfo())
        {
            fillCollisionInfo(segment, vertices, hit, *result);
        }
    }
    return found;
}
} // namespace

bool ZKRBufferCollider::fastRayPick(ZKULineSegment const& segment, ZKRCollisionResult* result,
                                    unsigned int firstIndex, unsigned short const* indices,
                                    unsigned short baseVertex, unsigned int triangleCount,
                                    ZKRFastVertexFormat const& format) const
{
    return rayPick(FastVertices(format), segment, result, firstIndex, indices, baseVertex, triangleCount);
}

bool ZKRBufferCollider::outListRayPick(ZKULineSegment const& segment, ZKRCollisionResult* result,
                                       unsigned int firstIndex, unsigned short const* indices,
                                       unsigned short baseVertex, unsigned int triangleCount,
                                       ZKRFastOutputFormat const& format) const
{
    return rayPick(OutputVertices(format), segment, result, firstIndex, indices, baseVertex, triangleCount);
}
