#pragma once
#include "core/string/ZKStringToken.h"
#include "logic/IZKPropertyMapOperator.h"

class IZKPropertyMap;

// Counts the instances of one family ("AnimalFamily", the empty token when absent) that are not star
// animals.
class QXAnimalWithFamilyCounter final : public IZKPropertyMapOperator
{
public:
    explicit QXAnimalWithFamilyCounter(ZKStringToken const& family) : mFamily(family) {}

    void operate(IZKPropertyMap& instance) override;
    unsigned int getCount() const { return mCount; }

private:
    ZKStringToken mFamily;
    unsigned int mCount = 0;
};
