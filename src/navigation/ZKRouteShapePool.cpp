/*
 * Creates a fixed number of shapes and lends them out, the last one returned going out first.
 * mMade owns every shape, so destroying the pool also deletes those still lent out.
 */
#include "navigation/ZKRouteShapePool.h"

#include "core/memory/ZKMemoryOperators.h"
#include "navigation/ZKNavTypes.h"
#include "navigation/ZKRouteShape.h"

ZKRouteShapePool::ZKRouteShapePool(int count)
{
    mMade.reserve(count);
    mFree.reserve(count);
    for (int i = 0; i < count; ++i)
    {
        if (ZKRouteShape* const shape = new (kAllocBucketNavPlanning) ZKRouteShape())
        {
            mMade.push_back(shape);
            mFree.push_back(shape);
        }
    }
}

ZKRouteShapePool::~ZKRouteShapePool()
{
    for (ZKRouteShape* shape : mMade)
    {
        delete shape;
    }
}

ZKRouteShape* ZKRouteShapePool::getNewShape()
{
    if (mFree.empty())
    {
        return nullptr;
    }
    ZKRouteShape* const shape = mFree.back();
    mFree.pop_back();
    return shape;
}

// The shape must come from this pool and be returned once; a second return would let two borrowers
// share it.
void ZKRouteShapePool::releaseShape(ZKRouteShape* shape)
{
    mFree.push_back(shape);
}
