/*
 * Draws particles as flat squares that share one normal instead of facing the camera, each turned
 * about that normal by its own angle. Collecting repairs and normalises the normal, cuts the
 * particles into batches that fit the index limit, fills a segment for each batch that passes
 * culling, and then queues the segments. Drawing calls setVertices and setIndices later, and these
 * use the normal as collecting left it. No default material steps in: without a loaded one nothing
 * is collected.
 */
#include "render/particle/ZKRParticleRendererDecal.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/FloatEqual.h"
#include "core/math/ZKUTransform.h"
#include "core/string/ZKUnicodeString.h"
#include "render/IZKRProcessList.h"
#include "render/ZKRCamera.h"
#include "render/ZKRSphere.h"
#include "render/ZKRVertexTypes.h"
#include "render/particle/ZKRParticleStream.h"
#include "resource/IZKUResourceManager.h"

namespace
{
constexpr std::size_t kReservedSegments = 8;
}

ZKRParticleRendererDecal::ZKRParticleRendererDecal(IZKUResourceManager const& resources)
    : ZKRParticleRendererSegmented(resources)
{
    mSegments.reserve(kReservedSegments);
}

bool ZKRParticleRendererDecal::bind(ZKRParticleStream* stream)
{
    mpStream = stream;
    if (stream == nullptr)
    {
        return false;
    }
    mpColour = stream->getAsInput<ZKUColor>("color", ZKUColor(1.0f, 1.0f, 1.0f, 1.0f));
    mpUVScale = stream->getAsInput<float>("uvscale", 1.0f);
    mpAngle = stream->getAsInput<float>("angle", 0.0f);
    mpPosition = stream->getAsOutput<ZKUVector3>("position");
    mpSize = stream->getAsInput<float>("size", 1.0f);
    mSortData.bind(stream);
    return mpPosition != nullptr && mpColour != nullptr && mpUVScale != nullptr && mpSize != nullptr;
}

void ZKRParticleRendererDecal::getParameters(Parameters& out)
{
    out.clear();
    ZKRParticleParameter parameter;
    parameter.setString("material", 0, mMaterialName, 8);
    out.push_back(parameter);
    parameter.setValue("decalnormal", 1, mDecalNormal, 2);
    out.push_back(parameter);
    parameter.setBool("sortbydistance", 2, mSortByDistance, 0);
    out.push_back(parameter);
}

void ZKRParticleRendererDecal::postLoad(ZKRParticleSystem*)
{
    setMaterial(ZKString(mMaterialName));
}

void ZKRParticleRendererDecal::setMaterial(IZKRMaterial* material)
{
    mMaterial = material;
    if (material != nullptr)
    {
        mMaterialName.convert(material->getResourceName().getStr().c_str());
    }
}

// An empty name returns early and leaves the current material pointer as it is, while a name that
// fails to load leaves null.
void ZKRParticleRendererDecal::setMaterial(ZKString const& name)
{
    mMaterialName = name;
    if (name.empty())
    {
        return;
    }
    ZKUnicodeString wide;
    wide.convert(name.c_str());
    mMaterial = getResourceManager().loadTyped<IZKRMaterial>(ZKUResourceName(wide), true, kResourceTypeMat);
}

ZKRVertexDescription const* ZKRParticleRendererDecal::getVertexDesc() const
{
    return GetZKRVertexPDT0_VertexDesc();
}

bool ZKRParticleRendererDecal::collectGeometryData(IZKRProcessList& list, ZKUTransform const* transform, int count)
{
    if (mMaterial == nullptr)
    {
        return false;
    }
    // The result of the sort is not used, so the particles are collected whether or not it
    // succeeds.
    if (mSortByDistance)
    {
        sortInFrame(mSortData, count, cameraPosition(list), transform);
    }
    // Segments from the previous collection are reused from the front; the vector grows when
    // needed but does not shrink, and this counter tells how many are current.
    mUsedSegments = 0;
    // A zero vector has no direction to normalise, so straight up takes its place. The member
    // itself is changed, so a later save writes the replaced normal.
    if (VectorEqual(mDecalNormal, ZKUVector3::kVectorOrigin, kEpsilon))
    {
        mDecalNormal = ZKUVector3::kVectorAxisY;
    }
    // Repeated on each collection, since the normal can be changed through its parameter record in
    // between.
    mDecalNormal.normalize();
    // collectBatch returns the index after its batch, culled or not, so the loop moves on as long
    // as a batch holds at least one particle.
    for (int first = 0; first < count;)
    {
        first = collectBatch(list, transform, first, count);
    }
    // Entries are queued after all batches are done, because adding a segment can reallocate the
    // vector and would leave earlier entries with stale pointers.
    for (std::size_t k = 0; k < mUsedSegments; ++k)
    {
        list.Add(ZKRProcessListEntry(&mSegments[k], mMaterial.get(), transform, ZKUVector3::kVectorOrigin,
                                     &getCallbacks()));
    }
    return mUsedSegments > 0;
}

// Halves the remaining count until its six indices per square fit. If the limit were 3000, 1000
// particles would need 6000 indices and shrink to 500, which fits exactly. The limit must be at
// least 6, or the batch would shrink to 0 and the collecting loop would not end.
int ZKRParticleRendererDecal::batchSize(int first, int total)
{
    int n = total - first;
    while (6 * n > kMaxIndices)
    {
        n /= 2;
    }
    return n;
}

int ZKRParticleRendererDecal::collectBatch(IZKRProcessList& list, ZKUTransform const* transform, int first,
                                           int total)
{
    int const n = batchSize(first, total);
    addSegment(list, transform, checkBounds(first, n), first, n);
    return first + n;
}

// The sphere comes by value, so moving it into world space leaves the caller's copy alone. A
// culled batch takes no slot, which keeps the used segments together at the front of the vector.
void ZKRParticleRendererDecal::addSegment(IZKRProcessList const& list, ZKUTransform const* transform,
                                          ZKRSphere sphere, int first, int count)
{
    if (count <= 0)
    {
        return;
    }
    if (transform != nullptr)
    {
        sphere.applyTransform(*transform);
    }
    ZKRCamera const* const camera = list.GetCamera();
    if (camera != nullptr && camera->getWorldFrustum().isSphereStrictlyOutside(sphere))
    {
        return;
    }
    if (mUsedSegments == mSegments.size())
    {
        mSegments.emplace_back();
    }
    mSegments[mUsedSegments++].set(first, count, getVertexDesc(), this, transform);
}

ZKRSphere ZKRParticleRendererDecal::checkBounds(int first, int count) const
{
    return boundsOf(*mpPosition, first, count);
}

// Finds the rotation that takes the y axis to the normal and applies it to two edges lying flat in
// the xz plane. For a normal of straight up they stay (size, 0, 0) and (0, 0, -size). Their cross
// product a x b points along the normal; swapping or negating one would turn the square over.
void ZKRParticleRendererDecal::calculateUpRightVectors(ZKUVector3 const& normal, ZKUVector3& a, ZKUVector3& b,
                                                       float size)
{
    ZKUVector3 axis;
    float angle = 0.0f;
    ZKUVector3::kVectorAxisY.calcAngleOfRotation(normal, axis, angle);
    // A half turn about y would keep the square facing up; a downward normal turns it over about x.
    if (VectorEqual(normal, -ZKUVector3::kVectorAxisY, kEpsilon))
    {
        axis = ZKUVector3::kVectorAxisX;
    }
    ZKUTransform turn;
    turn.set(angle, axis);
    a = turn.transformDirection(ZKUVector3(size, 0.0f, 0.0f));
    b = turn.transformDirection(ZKUVector3(0.0f, 0.0f, -size));
}

// Just the corner offset is turned, before the position is added, so the square spins about its
// own centre and stays in its plane.
void ZKRParticleRendererDecal::putSquare(unsigned char*& out, int i, ZKUVector3 const& a, ZKUVector3 const& b,
                                         ZKUVector3 const& normal) const
{
    unsigned char colour[4];
    colourBytes((*mpColour)[i], colour);
    // The scale is negated, so texture coordinates run from 0 down: with a scale of 2 the four
    // corners get (0, -2), (0, 0), (-2, 0) and (-2, -2).
    float const k = -(*mpUVScale)[i];
    ZKUTransform turn;
    turn.set((*mpAngle)[i], normal);
    ZKUVector3 const& p = (*mpPosition)[i];
    auto const corner = [&](ZKUVector3 const& offset, float u, float v) {
        putVertex(out, p + turn.transformDirection(offset), colour, u * k, v * k);
    };
    corner(-a - b, 0.0f, 1.0f);
    corner(a - b, 0.0f, 0.0f);
    corner(a + b, 1.0f, 0.0f);
    corner(-a + b, 1.0f, 1.0f);
}

void ZKRParticleRendererDecal::setVertices(int first, int count, void* dst, ZKUTransform const&) const
{
    ZKUVector3 a;
    ZKUVector3 b;
    // Unit edges are worked out once for the segment and then scaled per particle. They are half
    // edges, so a size of 1 gives a square 2 units wide.
    calculateUpRightVectors(mDecalNormal, a, b, 1.0f);
    auto* out = static_cast<unsigned char*>(dst);
    for (int i = first; i < first + count; ++i)
    {
        float const size = (*mpSize)[i];
        putSquare(out, i, a * size, b * size, mDecalNormal);
    }
}

// Splits the square along the diagonal from corner 1 to corner 3; b = 4 gives 4, 5, 7 and 5, 6, 7.
// dst is a reference and ends six places further on, which is why setIndices does not advance it.
void ZKRParticleRendererDecal::putSquareIndices(unsigned short*& dst, unsigned short b)
{
    unsigned short const square[6] = {0, 1, 3, 1, 2, 3};
    for (unsigned short corner : square)
    {
        *dst++ = static_cast<unsigned short>(b + corner);
    }
}

// The first particle's index is not needed, because baseVertex already says where this segment's
// vertices begin.
void ZKRParticleRendererDecal::setIndices(int, int count, unsigned short baseVertex, unsigned short* dst) const
{
    for (int j = 0; j < count; ++j)
    {
        putSquareIndices(dst, static_cast<unsigned short>(baseVertex + 4 * j));
    }
}
