/*
 * Tests the length first, because normalize has no guard and would turn a zero vector into NaN.
 */
#include "core/math/ZKUVectorUnit.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKFastMath.h"

ZKUVectorUnit::ZKUVectorUnit(ZKUVector3 const& v) : mVector(v)
{
    if (ZKFastMath::Sqrt(v.lengthSqr()) > kEpsilon)
    {
        mVector.normalize();
    }
    else
    {
        mVector = ZKUVector3::kVectorAxisX;
    }
}
