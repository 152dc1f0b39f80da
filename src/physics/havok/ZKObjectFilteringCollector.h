#pragma once
#include "physkit/hkpClosestCdPointCollector.h"

// Keeps the closest point of the bodies that do not carry the property; trigger volumes and the
// like are passed over.
class ZKObjectFilteringCollector : public hkpClosestCdPointCollector
{
public:
    explicit ZKObjectFilteringCollector(int propertyKey) : mPropertyKey(propertyKey) {}

    void addCdPoint(hkpCdPoint const& point) override;

private:
    int mPropertyKey;
};
