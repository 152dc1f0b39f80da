#pragma once
#include <vector>

// A few numbers about memory for whoever samples it at run time.
class IZKMemoryQuery
{
public:
    virtual ~IZKMemoryQuery() = default;
    virtual void getMetric(std::vector<int>& values) const = 0;
};
