/*
 * Carries a pick's outputs through pointers, where null means not wanted. The distance points into
 * the object itself by default, so results are transferred value by value with copyResult, never
 * by copying pointers.
 */
#include "render/ZKRCollisionResult.h"

#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"

#include <limits>

ZKRCollisionResult::ZKRCollisionResult()
    : mpDistance(&mDistance), mDistance(std::numeric_limits<float>::max())
{
}

bool ZKRCollisionResult::hasCollisionInfo() const
{
    return mpPosition != nullptr || mpNormal != nullptr || mpTexCoord0 != nullptr || mpTexCoord1 != nullptr;
}

namespace
{
// A null on either side leaves the destination as it was.
template <typename T> void copyWanted(T* to, T const* from)
{
    if (to != nullptr && from != nullptr)
    {
        *to = *from;
    }
}
} // namespace

void ZKRCollisionResult::copyResult(ZKRCollisionResult const& other)
{
    copyWanted(mpDistance, other.mpDistance);
    copyWanted(mpPosition, other.mpPosition);
    copyWanted(mpNormal, other.mpNormal);
    copyWanted(mpTexCoord0, other.mpTexCoord0);
    copyWanted(mpTexCoord1, other.mpTexCoord1);
}
