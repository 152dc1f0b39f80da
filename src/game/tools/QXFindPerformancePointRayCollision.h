#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKRayPickOutputOperator.h"
#include "property/value/IZKPropertyMap.h"

// Accepts a pick whose entity offers a performance point for the configured event: an entry of its
// "PerceptionInfoTypeList" whose "ObjectParameters" give a "PerformanceType" and the
// "PerformanceEvent" of the configuration.
class QXFindPerformancePointRayCollision : public IZKRayPickOutputOperator
{
public:
    explicit QXFindPerformancePointRayCollision(ZKURefCountedPtr<IZKPropertyMap> const& config);

    // False for a pick without a live entity.
    bool operator()(ZKRayPickOutput const& output) const override;

private:
    ZKStringToken mEvent;
};
