#pragma once
#include "physkit/hkpClosestCdPointCollector.h"

// The closest point to bodies whose collision filter info is exactly the parameter.
class ZKParamOneObjectCollector : public hkpClosestCdPointCollector
{
public:
    explicit ZKParamOneObjectCollector(unsigned int filterInfo) : mFilterInfo(filterInfo) {}

    void addCdPoint(hkpCdPoint const& point) override;

private:
    unsigned int mFilterInfo;
};
