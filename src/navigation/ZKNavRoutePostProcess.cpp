// Simplification of a freshly filled route: circles a straight line already crosses are dropped.
#include "navigation/ZKNavRoute.h"

#include <algorithm>

// Tells whether the line through a and b meets the circles i to j - 1. Circle j is the caller's
// anchor and is not tested; direct neighbours pass at once, which postProcessRoute relies on to
// move forward.
bool ZKNavRoute::checkSegmentChain(int i, int j, ZKUVector3 const& a, ZKUVector3 const& b) const
{
    if (j == i + 1)
    {
        return true;
    }
    ZKUVector3 const along = a - b;
    if (along.isPreciselyZero())
    {
        // No line to test: keep the circles.
        return false;
    }
    ZKUVector3 const d = along.normalized();
    for (int k = i; k < j; ++k)
    {
        ZKRouteShape const& shape = *mShapes[k];
        ZKUVector3 const m = shape.mCentre - b;
        float const t = m.dot(d);
        // The squared distance from centre to line is |m|² - t², so a negative value means the
        // line misses. With |m| = 5 and t = 4 the line passes at distance 3: radius 2 gives 16 -
        // 21 = -5 and fails, radius 3 gives 0 and passes.
        if (t * t - (m.lengthSqr() - shape.mRadius * shape.mRadius) < 0.0f)
        {
            return false;
        }
    }
    return true;
}

void ZKNavRoute::postProcessRoute(ZKUVector3 const& from, ZKUVector3 const& to)
{
    int const n = static_cast<int>(mShapes.size());
    if (n < 3)
    {
        return;
    }
    mKept.clear();
    int anchor = n - 1;
    mKept.push_back(mShapes[anchor]);
    // Walks from the end towards the start, stretching a line back from the last kept circle. With
    // five circles, if the line from 4 passes 3 and 2 but fails at 1, circle 2 is kept and becomes
    // the anchor.
    int i = n - 2;
    while (i >= 0)
    {
        ZKRouteShape const& shape = *mShapes[i];
        bool const fixed = shape.mBridgeEnd || shape.mNotCuttable;
        ZKUVector3 const a = i == 0 ? from : shape.mCentre;
        ZKUVector3 const b = anchor == n - 1 ? to : mShapes[anchor]->mCentre;
        bool const inLine = checkSegmentChain(i, anchor, a, b);
        if (!inLine || fixed)
        {
            anchor = inLine ? i : i + 1;
            mKept.push_back(mShapes[anchor]);
        }
        if (!inLine && i != 0)
        {
            // The same circle is tried again from the new anchor i + 1. They are now neighbours,
            // so the second try passes and the loop cannot stall.
            continue;
        }
        --i;
    }
    // Everything not kept leaves the route, the start circle too unless it was kept.
    for (ZKRouteShape* routeShape : mShapes)
    {
        if (std::find(mKept.begin(), mKept.end(), routeShape) == mKept.end())
        {
            dropShape(routeShape);
        }
    }
    // mKept was filled from the end of the route, so it is copied back in reverse.
    mShapes.assign(mKept.rbegin(), mKept.rend());
    mKept.clear();
}
