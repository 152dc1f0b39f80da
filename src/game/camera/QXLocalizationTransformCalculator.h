#pragma once
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"

// The frame a magic-moment view is authored in, moving from a start anchor to a final anchor of
// the backdrop scene: holds the inverse of the anchor transform at a share of the way. Until it is
// given two anchors it is the identity at the origin and not valid.
class QXLocalizationTransformCalculator
{
public:
    // Two anchors: the current frame becomes inverse(start); the final yaw is taken within pi of
    // the start yaw so the turn goes the short way.
    void init(ZKUTransform const& start, ZKUTransform const& final);
    // One fixed anchor: the current frame is its inverse for good; stays not valid.
    void setFixed(ZKUTransform const& anchor);
    // The frame at share x: the anchor's translation and yaw blended, unit scale; x >= 1 is the
    // final anchor itself. Nothing unless valid.
    void update(float x);

    ZKUTransform const& getCurrent() const { return mCurrent; }
    bool isValid() const { return mValid; }

private:
    ZKUTransform mCurrent;
    ZKUTransform mFinalInverse;
    float mStartYaw = 0.0f;
    float mFinalYaw = 0.0f;
    ZKUVector3 mStartPosition;
    ZKUVector3 mFinalPosition;
    bool mValid = false;
};
