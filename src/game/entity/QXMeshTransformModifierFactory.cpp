/*
 * Turns a modifier kind into a newly allocated modifier, or null for an unknown kind. Each one
 * keeps a reference to the factory's timekeeper, which must therefore outlive it.
 */
#include "game/entity/QXMeshTransformModifierFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/entity/QXMeshTransformModifierRotater.h"
#include "game/entity/QXMeshTransformModifierSquisher.h"
#include "game/entity/QXMeshTransformModifierWobbler.h"

namespace
{
constexpr eAllocBucket kModifierBucket = static_cast<eAllocBucket>(13);
} // namespace

IZKRMeshTransformModifier* QXMeshTransformModifierFactory::createTransformModifier(ZKMeshTransformModificationEnum kind,
                                                                                   float* speed)
{
    switch (static_cast<int>(kind))
    {
    case 0:
        return new (kModifierBucket) QXMeshTransformModifierWobbler(mTime);
    case 1:
        return new (kModifierBucket) QXMeshTransformModifierSquisher(mTime);
    // The rotater copies the speed, so the pointer need last no longer than this call; null asks
    // for a random speed.
    case 2:
        return new (kModifierBucket) QXMeshTransformModifierRotater(mTime, speed);
    default:
        return nullptr;
    }
}
