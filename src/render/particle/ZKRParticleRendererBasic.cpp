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
#include <cmath>
#include <cstring>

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
    setMaterial(ZKString(mMaterialName));
    setNumTilesU(mNumTilesU);
    setNumTilesV(mNumTilesV);
}

ZKURefCountedPtr<IZKRMaterial> ZKRParticleRendererBasic::loadMaterial(IZKUResourceManager const& resources,
                                                                      ZKUResourceName const& name)
{
    return resources.loadTyped<IZKRMaterial>(name, true, kResourceTypeMat);
}

void ZKRParticleRendererBasic::setMaterial(IZKRMaterial* material)
{
    mMaterial = material;
    if (material != nullptr)
    {
        mMaterialName.convert(material->getResourceName().getStr().c_str());
        mMaterialResource = material->getResourceName();
    }
}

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
    ZKRCamera const* const camera = list.GetCamera();
    ZKUVector3 cameraPosition;
    if (camera != nullptr)
    {
        cameraPosition = camera->getPosition();
    }
    else if (gR != nullptr)
    {
        cameraPosition = gR->getTransformCache().getViewI().getTranslation();
    }
    if (!checkSort(count, cameraPosition, transform))
    {
        return false;
    }
    bool result = true;
    for (int k = 0; k * kParticlesPerSegment < count && result; ++k)
    {
        int const first = k * kParticlesPerSegment;
        result = collectBatch(list, transform, first, std::min(kParticlesPerSegment, count - first), k);
    }
    return result;
}

bool ZKRParticleRendererBasic::checkSegments(int count)
{
    if (checkMaterial() == nullptr)
    {
        return false;
    }
    int const segments = count > 0 ? (count + kParticlesPerSegment - 1) / kParticlesPerSegment : 0;
    mSegments.resize(static_cast<std::size_t>(segments));
    return segments > 0;
}

bool ZKRParticleRendererBasic::checkSort(int count, ZKUVector3 const& cameraPosition, ZKUTransform const* transform)
{
    if (!mSortByDistance)
    {
        return true;
    }
    // The particles sit in the render transform's frame: the camera is brought there by the
    // transform's full inverse (the identity leaves it where it is).
    ZKUVector3 camera = cameraPosition;
    if (transform != nullptr)
    {
        ZKUTransform inverse = *transform;
        inverse.invert();
        camera = inverse.transformPosition(cameraPosition);
    }
    return mSortData.sort(count, camera);
}

bool ZKRParticleRendererBasic::collectBatch(IZKRProcessList& list, ZKUTransform const* transform, int first,
                                            int count, int segment)
{
    ZKRSphere sphere = checkBounds(first, count);
    if (transform != nullptr)
    {
        sphere.applyTransform(*transform);
    }
    ZKRCamera const* const camera = list.GetCamera();
    if (camera != nullptr && camera->getWorldFrustum().isSphereStrictlyOutside(sphere))
    {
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
    ZKUVector3 low(1e33f, 1e33f, 1e33f);
    ZKUVector3 high(-1e33f, -1e33f, -1e33f);
    for (int i = first; i < first + count; ++i)
    {
        ZKUVector3 const& p = (*mpPosition)[i];
        low = ZKUVector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = ZKUVector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    ZKUVector3 const centre((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f);
    ZKUVector3 const d = high - low;
    float const squared = d.x * d.x + d.y * d.y + d.z * d.z;
    return ZKRSphere(centre, squared > 0.0f ? 0.5f * std::sqrt(squared) : 0.0f);
}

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

void ZKRParticleRendererBasic::setVertices(int first, int count, void* dst, ZKUTransform const& transform) const
{
    ZKUVector3 right;
    ZKUVector3 up;
    ZKUVector3 forward;
    getAxes(right, up, forward, transform);
    ZKUVector3 const r = right * mWidth;
    ZKUVector3 const u = up * mHeight;
    auto* out = static_cast<unsigned char*>(dst);
    auto const toByte = [](float value) {
        return static_cast<unsigned char>(std::clamp(value * 256.0f, 0.0f, 255.0f));
    };
    for (int i = first; i < first + count; ++i)
    {
        ZKUVector3 const& p = (*mpPosition)[i];
        ZKUColor const& c = (*mpColour)[i];
        unsigned char const colour[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
        float const ua = static_cast<float>((*mpTileU)[i]) * mTileWidth;
        float const va = static_cast<float>((*mpTileV)[i]) * mTileHeight;
        float const ub = ua + mTileWidth;
        float const vb = va + mTileHeight;
        struct Corner
        {
            ZKUVector3 position;
            float u;
            float v;
        };
        Corner const corners[4] = {{p - r - u, ua, vb}, {p + r - u, ub, vb}, {p + r + u, ub, va}, {p - r + u, ua, va}};
        for (Corner const& corner : corners)
        {
            float const xyz[3] = {corner.position.x, corner.position.y, corner.position.z};
            float const uv[2] = {corner.u, corner.v};
            std::memcpy(out, xyz, sizeof(xyz));
            std::memcpy(out + 12, colour, sizeof(colour));
            std::memcpy(out + 16, uv, sizeof(uv));
            out += 24;
        }
    }
}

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
