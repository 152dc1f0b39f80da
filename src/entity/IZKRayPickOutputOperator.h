#pragma once

struct ZKRayPickOutput;

// An acceptance test on one pick under the cursor.
class IZKRayPickOutputOperator
{
public:
    virtual ~IZKRayPickOutputOperator() = default;
    virtual bool operator()(ZKRayPickOutput const& output) const = 0;
};
