#pragma once
#include "physkit/hkReferencedObject.h"
#include "physkit/hkTransform.h"

// A named frame placed relative to its parent frame (or to the body carrying the tree).
class hkLocalFrame : public hkReferencedObject
{
public:
    virtual void getLocalTransform(hkTransform& transform) const = 0;
    virtual hkLocalFrame const* getParentFrame() const = 0;
    virtual int getNumChildFrames() const = 0;
    virtual hkLocalFrame* getChildFrame(int i) const = 0;
    virtual char const* getName() const = 0;

    // The frame's transform relative to the root of its tree.
    void getTransformToRoot(hkTransform& transform) const;
    // This frame or the first of its descendants, depth first, with that name; null when none.
    hkLocalFrame const* getDescendantByName(char const* name) const;
};
