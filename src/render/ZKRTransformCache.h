#pragma once
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector4.h"

// The world, view and projection matrices last sent to the device, and the camera position, with
// their products, inverses and inverse transposes. Each derived matrix is computed only when asked
// for after one of its inputs changed. Products follow ZKUTransform: world-view is view * world.
class ZKRTransformCache
{
public:
    // Dirty bits of the derived matrices.
    enum : unsigned int
    {
        kWorldI = 1u << 0,
        kWorldIT = 1u << 1,
        kWorldView = 1u << 2,
        kWorldViewProj = 1u << 3,
        kViewProj = 1u << 4,
        kViewI = 1u << 5,
        kViewIT = 1u << 6,
    };

    void setWorld(ZKUTransform const& world);
    void setView(ZKUTransform const& view, ZKUVector4 const& cameraPosition);
    void setProj(ZKUTransform const& proj);

    ZKUTransform const& getWorld() const { return mWorld; }
    ZKUTransform const& getView() const { return mView; }
    ZKUTransform const& getProj() const { return mProj; }
    ZKUVector4 const& getCamPos() const { return mCamPos; }

    ZKUTransform const& getWorldView() const;
    ZKUTransform const& getWorldViewProj() const;
    ZKUTransform const& getViewProj() const;
    // The inverses are the identity while their matrix is singular.
    ZKUTransform const& getWorldI() const;
    // The inverse's 3x3 part transposed, no translation, each column of unit length.
    ZKUTransform const& getWorldIT() const;
    ZKUTransform const& getViewI() const;
    ZKUTransform const& getViewIT() const;

    // The derived matrices that will be computed again when next asked for.
    unsigned int getDirtyFlags() const { return mDirty; }

private:
    // True when the bit was set; clears it.
    bool takeDirty(unsigned int bit) const;

    ZKUTransform mWorld;
    ZKUTransform mView;
    ZKUTransform mProj;
    ZKUVector4 mCamPos{};
    mutable ZKUTransform mWorldView;
    mutable ZKUTransform mWorldViewProj;
    mutable ZKUTransform mViewProj;
    mutable ZKUTransform mWorldI;
    mutable ZKUTransform mWorldIT;
    mutable ZKUTransform mViewI;
    mutable ZKUTransform mViewIT;
    mutable unsigned int mDirty = 0;
};
