/*
 * Turns a range of particles into camera-facing quads in two stages. Collecting makes sure there
 * is a material, sorts if asked, cuts the particles into batches and queues a segment for each
 * batch that may be visible. Drawing later comes back through setVertices and setIndices, which
 * read the bound channels at that time. Queued entries point into mSegments and at the callbacks,
 * so the renderer must stay alive and its segment vector unresized until the entries are drawn.
 */
#include "render/particle/ZKRParticleRendererBasic.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUTransform.h"
#include "core/string/ZKUnicodeString.h"
#include "render/IZKRProcessList.h"
#include "render/ZKRCamera.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRSphere.h"
#include "render/ZKRTransformCache.h"
#include "render/ZKRVertexTypes.h"
#include "render/particle/ZKRParticleStream.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>

// Room for 96 segments covers 96 * 2000 = 192000 particles before the vector has to reallocate.
ZKRParticleRendererBasic::ZKRParticleRendererBasic(IZKUResourceManager const& resources)
    : ZKRParticleRendererSegmented(resources)
{
    mSegments.reserve(kReservedSegments);
}

bool ZKRParticleRendererBasic::bind(ZKRParticleStream* stream)
{
    mpStream = stream;
    if (stream == nullptr)
    {
        return false;
    }
    mpPosition = stream->getAsInput<ZKUVector3>("position", ZKUVector3(0.0f, 0.0f, 0.0f));
    mpColour = stream->getAsInput<ZKUColor>("color", ZKUColor(1.0f, 1.0f, 1.0f, 1.0f));
    mpTileU = stream->getAsInput<unsigned char>("tileu", 0);
    mpTileV = stream->getAsInput<unsigned char>("tilev", 0);
    mSortData.bind(stream);
    return mpPosition != nullptr && mpColour != nullptr;
}

// The records point at the members themselves, so loading writes past the setters; postLoad has to
// follow to bring the derived values into line.
void ZKRParticleRendererBasic::getParameters(Parameters& out)
{
    out.clear();
    ZKRParticleParameter parameter;
    parameter.setValue("width", 0, mWidth, 7);
    out.push_back(parameter);
    parameter.setValue("height", 1, mHeight, 7);
    out.push_back(parameter);
    parameter.setValue("numtilesu", 2, mNumTilesU, 0);
    out.push_back(parameter);
    parameter.setValue("numtilesv", 3, mNumTilesV, 0);
    out.push_back(parameter);
    parameter.setString("material", 4, mMaterialName, 8);
    out.push_back(parameter);
    parameter.setBool("sortbydistance", 5, mSortByDistance, 0);
    out.push_back(parameter);
}

void ZKRParticleRendererBasic::postLoad(ZKRParticleSystem*)
{
    // A copy is passed because setMaterial assigns its argument to this same member.
    setMaterial(ZKString(mMaterialName));
    setNumTilesU(mNumTilesU);
    setNumTilesV(mNumTilesV);
}

ZKURefCountedPtr<IZKRMaterial> ZKRParticleRendererBasic::loadMaterial(IZKUResourceManager const& resources,
                                                                      ZKUResourceName const& name)
{
    return resources.loadTyped<IZKRMaterial>(name, true, kResourceTypeMat);
}

// Null drops the pointer but keeps the name, so the next checkMaterial loads the named material
// again.
void ZKRParticleRendererBasic::setMaterial(IZKRMaterial* material)
{
    mMaterial = material;
    if (material != nullptr)
    {
        mMaterialName.convert(material->getResourceName().getStr().c_str());
        mMaterialResource = material->getResourceName();
    }
}

// The old material is released before loading, so an empty or failing name falls through to the
// default in checkMaterial instead of keeping the previous one.
void ZKRParticleRendererBasic::setMaterial(ZKString const& name)
{
    mMaterialName = name;
    ZKUnicodeString wide;
    wide.convert(name.c_str());
    mMaterialResource = ZKUResourceName(wide);
    mMaterial = nullptr;
    if (!name.empty())
    {
        mMaterial = loadMaterial(getResourceManager(), mMaterialResource);
    }
}

IZKRMaterial* ZKRParticleRendererBasic::getMaterial()
{
    return checkMaterial();
}

IZKRMaterial const* ZKRParticleRendererBasic::getMaterial() const
{
    return checkMaterial();
}

// A named material that arrives late replaces the default on the call that manages to load it. A
// default that failed to load is also tried again on the next call.
IZKRMaterial* ZKRParticleRendererBasic::checkMaterial() const
{
    if (mMaterial == nullptr && !mMaterialName.empty())
    {
        mMaterial = loadMaterial(getResourceManager(), mMaterialResource);
    }
    if (mMaterial != nullptr)
    {
        return mMaterial.get();
    }
    if (mDefaultMaterial == nullptr)
    {
        mDefaultMaterial = loadMaterial(getResourceManager(), ZKUResourceName(defaultMaterial()));
    }
    return mDefaultMaterial.get();
}

// The tile size is kept as a fraction of the texture: 4 tiles give 0.25, so tile 3 starts at 0.75.
// Count and fraction must change together, as writeQuads uses the fraction alone.
void ZKRParticleRendererBasic::setNumTilesU(unsigned int count)
{
    mNumTilesU = std::max(count, 1u);
    mTileWidth = 1.0f / static_cast<float>(mNumTilesU);
}

void ZKRParticleRendererBasic::setNumTilesV(unsigned int count)
{
    mNumTilesV = std::max(count, 1u);
    mTileHeight = 1.0f / static_cast<float>(mNumTilesV);
}

ZKRVertexDescription const* ZKRParticleRendererBasic::getVertexDesc() const
{
    return GetZKRVertexPDT0_VertexDesc();
}

bool ZKRParticleRendererBasic::collectGeometryData(IZKRProcessList& list, ZKUTransform const* transform, int count)
{
    if (!checkSegments(count))
    {
        return false;
    }
    // Vertices are written in index order, so sorting has to finish before index ranges are cut
    // and bounded.
    if (!checkSort(count, cameraPosition(list), transform))
    {
        return false;
    }
    bool result = true;
    // 4500 particles give batches starting at 0, 2000 and 4000, the last one holding 500.
    for (int k = 0; k * kParticlesPerSegment < count && result; ++k)
    {
        int const first = k * kParticlesPerSegment;
        result = collectBatch(list, transform, first, std::min(kParticlesPerSegment, count - first), k);
    }
    return result;
}

// Also makes sure that one of the two materials is loaded, which collectBatch relies on when it
// picks one.
bool ZKRParticleRendererBasic::checkSegments(int count)
{
    if (checkMaterial() == nullptr)
    {
        return false;
    }
    // Rounds up: 4500 gives 6499 / 2000 = 3 segments. A count of zero or less gives none, and the
    // collection then reports false.
    int const segments = count > 0 ? (count + kParticlesPerSegment - 1) / kParticlesPerSegment : 0;
    // Resizing happens here, before an entry takes a segment's address, because growing the vector
    // could move the segments.
    mSegments.resize(static_cast<std::size_t>(segments));
    return segments > 0;
}

bool ZKRParticleRendererBasic::checkSort(int count, ZKUVector3 const& camera, ZKUTransform const* transform)
{
    return !mSortByDistance || sortInFrame(mSortData, count, camera, transform);
}

bool ZKRParticleRendererBasic::collectBatch(IZKRProcessList& list, ZKUTransform const* transform, int first,
                                            int count, int segment)
{
    ZKRSphere sphere = checkBounds(first, count);
    // The frustum is in world space, so the sphere must be brought there first; without a
    // transform the positions are used as world positions.
    if (transform != nullptr)
    {
        sphere.applyTransform(*transform);
    }
    ZKRCamera const* const camera = list.GetCamera();
    if (camera != nullptr && camera->getWorldFrustum().isSphereStrictlyOutside(sphere))
    {
        // A culled batch counts as success; returning false would stop the loop and lose the
        // batches after it.
        return true;
    }
    ZKRParticleSegment& filled = mSegments[static_cast<std::size_t>(segment)];
    filled.set(first, count, getVertexDesc(), this, transform);
    list.Add(ZKRProcessListEntry(&filled, mMaterial != nullptr ? mMaterial.get() : mDefaultMaterial.get(), transform,
                                 sphere.getPos(), &getCallbacks()));
    return true;
}

ZKRSphere ZKRParticleRendererBasic::checkBounds(int first, int count) const
{
    return boundsOf(*mpPosition, first, count);
}

// The inverse transform carries the camera's axes into the particles' own frame, so the quads face
// the camera once the particles' transform is applied. Without a renderer, a default-constructed
// transform takes the camera's place.
bool ZKRParticleRendererBasic::getAxes(ZKUVector3& right, ZKUVector3& up, ZKUVector3& forward,
                                       ZKUTransform const& transform) const
{
    ZKUTransform inverse = transform;
    inverse.invert();
    ZKUTransform const viewI = gR != nullptr ? gR->getTransformCache().getViewI() : ZKUTransform();
    ZKUTransform const m = viewI * inverse;
    right = ZKUVector3(m(0, 0), m(1, 0), m(2, 0));
    up = ZKUVector3(m(0, 1), m(1, 1), m(2, 1));
    forward = ZKUVector3(m(0, 2), m(1, 2), m(2, 2));
    return true;
}

// The quad reaches one scaled axis to either side of the particle, so with unit axes a width of 1
// draws a quad 2 units across.
void ZKRParticleRendererBasic::getHalfAxes(ZKUVector3& right, ZKUVector3& up, ZKUTransform const& transform) const
{
    ZKUVector3 forward;
    getAxes(right, up, forward, transform);
    right *= mWidth;
    up *= mHeight;
}

// All quads of the segment share the same axes, so they are worked out once and the callback
// ignores the particle index.
void ZKRParticleRendererBasic::setVertices(int first, int count, void* dst, ZKUTransform const& transform) const
{
    ZKUVector3 r;
    ZKUVector3 u;
    getHalfAxes(r, u, transform);
    writeQuads(first, count, dst, [&](int, ZKUVector3& a, ZKUVector3& b) {
        a = r;
        b = u;
    });
}

// Makes two triangles that share the diagonal from corner 0 to corner 2 and have the same winding.
// With baseVertex 4, the second particle has b = 8 and gets 9, 10, 8 and 8, 10, 11. A full segment
// uses 8000 vertices, and baseVertex plus that must stay within 16 bits.
void ZKRParticleRendererBasic::setIndices(int, int count, unsigned short baseVertex, unsigned short* dst) const
{
    for (int j = 0; j < count; ++j)
    {
        auto const b = static_cast<unsigned short>(baseVertex + 4 * j);
        dst[0] = static_cast<unsigned short>(b + 1);
        dst[1] = static_cast<unsigned short>(b + 2);
        dst[2] = b;
        dst[3] = b;
        dst[4] = static_cast<unsigned short>(b + 2);
        dst[5] = static_cast<unsigned short>(b + 3);
        dst += 6;
    }
}
