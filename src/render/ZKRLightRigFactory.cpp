/*
 * Allocates rigs on the factory's handler and manager: create uses the bucket it is given, while
 * clone copies into the factory's own.
 */
#include "render/ZKRLightRigFactory.h"

#include "core/memory/ZKMemoryOperators.h"

ZKURefCountedPtr<IZKUResource> ZKRLightRigFactory::create(ZKUResourceName const& name, eAllocBucket bucket)
{
    return ZKURefCountedPtr<IZKUResource>(new (bucket) ZKRLightRig(mHandler, name, mManager));
}

ZKURefCountedPtr<ZKRLightRig> ZKRLightRigFactory::clone(ZKRLightRig const& rig) const
{
    return ZKURefCountedPtr<ZKRLightRig>(new (mBucket) ZKRLightRig(rig));
}
