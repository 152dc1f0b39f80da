#pragma once
#include "logic/rules/IZKComparison.h"

class ZKUCircle;
class ZKUVector3;

// Whether a point lies in a circle, both watched by reference: the owner moves them between tests.
class ZKPointInCircleComparison final : public IZKComparison
{
public:
    ZKPointInCircleComparison(ZKUCircle const& circle, ZKUVector3 const& point) : mCircle(circle), mPoint(point) {}

    bool compare() override;

private:
    ZKUCircle const& mCircle;
    ZKUVector3 const& mPoint;
};
