/*
 * Works on a tree of named frames through its virtual accessors, composing transforms upward and
 * searching names downward.
 */
#include "physkit/hkLocalFrame.h"

#include <cstring>

void hkLocalFrame::getTransformToRoot(hkTransform& transform) const
{
    getLocalTransform(transform);
    for (hkLocalFrame const* parent = getParentFrame(); parent; parent = parent->getParentFrame())
    {
        hkTransform parentTransform;
        parent->getLocalTransform(parentTransform);
        // Parents multiply from the left: for C under B under A the result grows from C to B*C to
        // A*B*C, including the root frame's own transform.
        transform.setMul(parentTransform, transform);
    }
}

hkLocalFrame const* hkLocalFrame::getDescendantByName(char const* name) const
{
    if (name && std::strcmp(getName(), name) == 0)
        return this;
    for (int i = 0; i < getNumChildFrames(); ++i)
        if (hkLocalFrame const* found = getChildFrame(i)->getDescendantByName(name))
            return found;
    return nullptr;
}
