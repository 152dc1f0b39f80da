/*
 * Keeps the matrices derived from world, view and projection and recomputes them lazily. A setter
 * stores its input and marks the results that depend on it; a getter takes its own bit and, if it
 * was set, rebuilds the matrix, going through other getters for intermediate results. The getters
 * are const but write to mutable members, and the references they return show new values after a
 * later recomputation.
 */
#include "render/ZKRTransformCache.h"

#include "console/MTX.h"

namespace
{
// The affine inverse of m, or the identity when m is singular.
void affineInverse(ZKUTransform const& m, ZKUTransform& out)
{
    float rows[16];
    m.get(rows);
    Mtx affine;
    // Only the upper three rows are read, with the translation in column 3; the bottom row is
    // taken to be 0, 0, 0, 1.
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            affine[row][col] = rows[row * 4 + col];
        }
    }
    // Set before the inversion so that the early return for a singular matrix leaves a valid
    // result.
    out.makeIdentity();
    if (PSMTXInverse(affine, affine) == 0)
    {
        return;
    }
    for (int row = 0; row < 3; ++row)
    {
        out.setRow(row, ZKUVector3{affine[row][0], affine[row][1], affine[row][2]});
    }
    out.setTranslation(ZKUVector3{affine[0][3], affine[1][3], affine[2][3]});
}

// The 3x3 part of the inverse transposed, no translation, the scale taken out.
void inverseTranspose(ZKUTransform const& inverse, ZKUTransform& out)
{
    out.makeIdentity();
    for (int col = 0; col < 3; ++col)
    {
        // Column col of the inverse becomes row col of the result, which is the transposition.
        out.setRow(col, ZKUVector3{inverse(0, col), inverse(1, col), inverse(2, col)});
    }
    out.removeScale();
}
} // namespace

void ZKRTransformCache::setWorld(ZKUTransform const& world)
{
    mWorld = world;
    // The view-projection product does not depend on the world matrix, so it stays valid here and
    // is reused for each new object.
    mDirty |= kWorldI | kWorldIT | kWorldView | kWorldViewProj;
}

void ZKRTransformCache::setView(ZKUTransform const& view, ZKUVector4 const& cameraPosition)
{
    mView = view;
    mCamPos = cameraPosition;
    mDirty |= kWorldView | kWorldViewProj | kViewProj | kViewI | kViewIT;
}

void ZKRTransformCache::setProj(ZKUTransform const& proj)
{
    mProj = proj;
    mDirty |= kWorldViewProj | kViewProj;
}

bool ZKRTransformCache::takeDirty(unsigned int bit) const
{
    bool const dirty = (mDirty & bit) != 0;
    // Clearing the bit commits the caller to recomputing: a getter that took it and did not
    // rebuild would leave a stale matrix marked as current.
    mDirty &= ~bit;
    return dirty;
}

ZKUTransform const& ZKRTransformCache::getWorldView() const
{
    if (takeDirty(kWorldView))
    {
        mWorld.mult(mView, mWorldView);
    }
    return mWorldView;
}

ZKUTransform const& ZKRTransformCache::getViewProj() const
{
    if (takeDirty(kViewProj))
    {
        mView.mult(mProj, mViewProj);
    }
    return mViewProj;
}

ZKUTransform const& ZKRTransformCache::getWorldViewProj() const
{
    if (takeDirty(kWorldViewProj))
    {
        // Asking through getViewProj refreshes that product first if it is stale. After setWorld
        // alone this costs one multiplication, after setView or setProj up to two.
        mWorld.mult(getViewProj(), mWorldViewProj);
    }
    return mWorldViewProj;
}

ZKUTransform const& ZKRTransformCache::getWorldI() const
{
    if (takeDirty(kWorldI))
    {
        affineInverse(mWorld, mWorldI);
    }
    return mWorldI;
}

ZKUTransform const& ZKRTransformCache::getWorldIT() const
{
    if (takeDirty(kWorldIT))
    {
        inverseTranspose(getWorldI(), mWorldIT);
    }
    return mWorldIT;
}

ZKUTransform const& ZKRTransformCache::getViewI() const
{
    if (takeDirty(kViewI))
    {
        affineInverse(mView, mViewI);
    }
    return mViewI;
}

ZKUTransform const& ZKRTransformCache::getViewIT() const
{
    if (takeDirty(kViewIT))
    {
        inverseTranspose(getViewI(), mViewIT);
    }
    return mViewIT;
}
