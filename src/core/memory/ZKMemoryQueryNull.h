/*
 * Appends a single zero and keeps the values already in the list.
 */
#pragma once
#include "core/memory/IZKMemoryQuery.h"

// Always one value, 0.
class ZKMemoryQueryNull : public IZKMemoryQuery
{
public:
    void getMetric(std::vector<int>& values) const override { values.push_back(0); }
};
