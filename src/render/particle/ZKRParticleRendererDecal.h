#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "render/material/IZKRMaterial.h"
#include "render/particle/ZKRParticleRendererSegmented.h"
#include "render/particle/ZKRParticleSegment.h"
#include "render/particle/ZKRParticleSortData.h"

#include <vector>

class ZKRSphere;
class ZKRVertexDescription;

// Draws every particle as a flat square lying in a fixed plane of the world whatever the camera:
// the plane of "decalnormal" (the ground by default), turned about that normal by the particle's
// "angle", sized by its "size", tinted by its "color", its texture repeated "uvscale" times. For
// marks on the ground and on water. A decal has no default material: without one it draws nothing.
class ZKRParticleRendererDecal : public ZKRParticleRendererSegmented
{
public:
    // Six 16-bit indices a particle: a batch holds at most 65532 / 6 particles.
    static constexpr int kMaxIndices = 65532;

    explicit ZKRParticleRendererDecal(IZKUResourceManager const& resources);

    static int getStaticType() { return 5; }
    int getType() const override { return getStaticType(); }
    bool canConvertTo(int type) const override { return type == 5 || type == 6; }
    bool bind(ZKRParticleStream* stream) override;
    void getParameters(Parameters& out) override;
    void postLoad(ZKRParticleSystem* system) override;
    void setMaterial(IZKRMaterial* material) override;
    IZKRMaterial* getMaterial() override { return mMaterial.get(); }
    IZKRMaterial const* getMaterial() const override { return mMaterial.get(); }
    bool getSortByDistance() const override { return mSortByDistance; }
    bool collectGeometryData(IZKRProcessList& list, ZKUTransform const* transform, int count) override;
    void setVertices(int first, int count, void* dst, ZKUTransform const& transform) const override;
    void setIndices(int first, int count, unsigned short baseVertex, unsigned short* dst) const override;

    // Loads the named material, waiting for it; an empty name or a failed load leaves none.
    void setMaterial(ZKString const& name);
    ZKRVertexDescription const* getVertexDesc() const;
    // The square's half axes in the plane of normal: the turn taking +y to normal applied to
    // (size, 0, 0) and (0, 0, -size).
    static void calculateUpRightVectors(ZKUVector3 const& normal, ZKUVector3& a, ZKUVector3& b, float size);
    ZKRSphere checkBounds(int first, int count) const;
    ZKUVector3 const& getDecalNormal() const { return mDecalNormal; }
    std::size_t getSegmentCount() const { return mUsedSegments; }
    ZKRParticleSegment const& getSegment(std::size_t index) const { return mSegments[index]; }

protected:
    // Appends a segment for the visible batch from first and answers where the next one starts.
    virtual int collectBatch(IZKRProcessList& list, ZKUTransform const* transform, int first, int total);
    // The batch from first: the rest, halved until its indices fit 16 bits.
    static int batchSize(int first, int total);
    // Appends a segment of count particles from first unless the sphere is outside the view.
    void addSegment(IZKRProcessList const& list, ZKUTransform const* transform, ZKRSphere sphere, int first,
                    int count);
    // The four vertices of record i at out: the square (a, b) turned by its angle about normal.
    void putSquare(unsigned char*& out, int i, ZKUVector3 const& a, ZKUVector3 const& b,
                   ZKUVector3 const& normal) const;
    static void putSquareIndices(unsigned short*& dst, unsigned short b);

    ZKRParticleChannel<ZKUVector3>* mpPosition = nullptr;
    ZKRParticleChannel<float> const* mpSize = nullptr;

private:
    // Kept from frame to frame, so that a segment's own lists keep their room; the first
    // mUsedSegments are this frame's.
    std::vector<ZKRParticleSegment, ZKAllocator<ZKRParticleSegment, static_cast<eAllocBucket>(50)>> mSegments;
    std::size_t mUsedSegments = 0;
    ZKRParticleChannel<ZKUColor> const* mpColour = nullptr;
    ZKRParticleChannel<float> const* mpUVScale = nullptr;
    ZKRParticleChannel<float> const* mpAngle = nullptr;
    ZKRParticleSortData mSortData;
    ZKString mMaterialName;
    ZKURefCountedPtr<IZKRMaterial> mMaterial;
    ZKUVector3 mDecalNormal = ZKUVector3::kVectorAxisY;
    bool mSortByDistance = false;
};
