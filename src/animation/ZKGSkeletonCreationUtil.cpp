#include "animation/ZKGSkeletonCreationUtil.h"

// Interim until the animation subsystem builds static skeletons: none is made, so scene files
// without a skeleton keep their meshes unattached.
bool ZKGSkeletonCreationUtil::verifyAndFixSceneSkeleton(hkxScene*, hkaAnimationContainer*&,
                                                        ZKUnicodeString const&)
{
    return false;
}
