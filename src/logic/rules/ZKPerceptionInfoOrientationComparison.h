#pragma once
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"

// Whether the object in its slot faces the way the animal faces: their forward yaws differ by less
// than kTolerance. The yaws are compared as they come, unwrapped, so headings on either side of
// their wrap point do not match. Fails without both records and both entities.
class ZKPerceptionInfoOrientationComparison final : public IZKComparison
{
public:
    // Radians, about ten degrees.
    static constexpr float kTolerance = 0.175f;

    explicit ZKPerceptionInfoOrientationComparison(ZKURefCountedConstPtr<IZKPropertyMap> description)
        : mSlot(std::move(description))
    {
    }

    bool compare() override;

private:
    ZKPerceptionInfoSlot mSlot;
};
