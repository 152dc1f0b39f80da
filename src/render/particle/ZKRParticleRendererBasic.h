#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKURefCountedPtr.h"
#include "render/material/IZKRMaterial.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleRendererSegmented.h"
#include "render/particle/ZKRParticleSegment.h"
#include "render/particle/ZKRParticleSortData.h"

#include <vector>

class ZKRSphere;
class ZKRVertexDescription;

// Draws every live particle as a rectangle facing the camera, spanned by the camera's right and up
// axes, in the particle's colour, textured with one tile of a grid. Geometry goes out in segments
// of at most 2000 particles, each culled by its bounding sphere; vertices are written only when a
// segment is drawn, so the records and parameters must stay as they are between collecting and
// drawing.
class ZKRParticleRendererBasic : public ZKRParticleRendererSegmented
{
public:
    static constexpr int kParticlesPerSegment = 2000;
    static constexpr std::size_t kReservedSegments = 96;

    explicit ZKRParticleRendererBasic(IZKUResourceManager const& resources);

    static int getStaticType() { return 1; }
    int getType() const override { return getStaticType(); }
    bool canConvertTo(int type) const override { return type == 1 || type == 6; }
    bool bind(ZKRParticleStream* stream) override;
    void getParameters(Parameters& out) override;
    void postLoad(ZKRParticleSystem* system) override;
    void setMaterial(IZKRMaterial* material) override;
    IZKRMaterial* getMaterial() override;
    IZKRMaterial const* getMaterial() const override;
    bool getSortByDistance() const override { return mSortByDistance; }
    bool collectGeometryData(IZKRProcessList& list, ZKUTransform const* transform, int count) override;
    void setVertices(int first, int count, void* dst, ZKUTransform const& transform) const override;
    void setIndices(int first, int count, unsigned short baseVertex, unsigned short* dst) const override;
    virtual ZKRVertexDescription const* getVertexDesc() const;

    // Loads the named material; an empty name sets none, a name that fails leaves none.
    void setMaterial(ZKString const& name);
    // The material, or the default one when none is set (loaded now); null when even that fails.
    IZKRMaterial* checkMaterial() const;
    // 0 counts as 1, so a tile never grows infinite.
    void setNumTilesU(unsigned int count);
    void setNumTilesV(unsigned int count);
    ZKRSphere checkBounds(int first, int count) const;
    // The camera's right, up and forward axes in the particles' frame.
    bool getAxes(ZKUVector3& right, ZKUVector3& up, ZKUVector3& forward, ZKUTransform const& transform) const;
    // The camera's right axis times the width and up axis times the height, in the particles' frame.
    void getHalfAxes(ZKUVector3& right, ZKUVector3& up, ZKUTransform const& transform) const;
    std::size_t getSegmentCount() const { return mSegments.size(); }
    ZKRParticleSegment const& getSegment(std::size_t index) const { return mSegments[index]; }

protected:
    // Writes the rectangles p - a - b, p + a - b, p + a + b, p - a + b of count particles from
    // first, in each particle's colour and tile; axes(i, a, b) gives particle i's half axes.
    template <class Axes> void writeQuads(int first, int count, void* dst, Axes const& axes) const
    {
        auto* out = static_cast<unsigned char*>(dst);
        for (int i = first; i < first + count; ++i)
        {
            ZKUVector3 a;
            ZKUVector3 b;
            axes(i, a, b);
            ZKUVector3 const& p = (*mpPosition)[i];
            unsigned char colour[4];
            colourBytes((*mpColour)[i], colour);
            float const ua = static_cast<float>((*mpTileU)[i]) * mTileWidth;
            float const va = static_cast<float>((*mpTileV)[i]) * mTileHeight;
            float const ub = ua + mTileWidth;
            float const vb = va + mTileHeight;
            putVertex(out, p - a - b, colour, ua, vb);
            putVertex(out, p + a - b, colour, ub, vb);
            putVertex(out, p + a + b, colour, ub, va);
            putVertex(out, p - a + b, colour, ua, va);
        }
    }

    ZKRParticleChannel<ZKUVector3> const* mpPosition = nullptr;
    ZKRParticleChannel<ZKUColor> const* mpColour = nullptr;
    ZKRParticleChannel<unsigned char> const* mpTileU = nullptr;
    ZKRParticleChannel<unsigned char> const* mpTileV = nullptr;
    float mWidth = 1.0f;
    float mHeight = 1.0f;

private:
    bool checkSegments(int count);
    bool checkSort(int count, ZKUVector3 const& camera, ZKUTransform const* transform);
    bool collectBatch(IZKRProcessList& list, ZKUTransform const* transform, int first, int count, int segment);
    static ZKURefCountedPtr<IZKRMaterial> loadMaterial(IZKUResourceManager const& resources,
                                                       ZKUResourceName const& name);

    std::vector<ZKRParticleSegment, ZKAllocator<ZKRParticleSegment, static_cast<eAllocBucket>(13)>> mSegments;
    ZKRParticleSortData mSortData;
    unsigned int mNumTilesU = 1;
    unsigned int mNumTilesV = 1;
    float mTileWidth = 1.0f;
    float mTileHeight = 1.0f;
    ZKString mMaterialName;
    // The material's resource name, made once for the loads that retry it.
    ZKUResourceName mMaterialResource;
    // The named material; while it is missing it is tried again every frame and the default one
    // draws meanwhile. Both are loaded by the const accessors.
    mutable ZKURefCountedPtr<IZKRMaterial> mMaterial;
    mutable ZKURefCountedPtr<IZKRMaterial> mDefaultMaterial;
    bool mSortByDistance = false;
};
