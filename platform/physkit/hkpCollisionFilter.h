#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkReferencedObject.h"

// Decides from two filter infos whether two things may meet.
class hkpCollisionFilter : public hkReferencedObject
{
public:
    virtual bool isCollisionEnabled(hkUint32 infoA, hkUint32 infoB) const = 0;
};
