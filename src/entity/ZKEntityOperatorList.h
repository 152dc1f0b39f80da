#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "entity/IZKEntityOperator.h"

#include <vector>

// Applies every listed operator in order, without stopping early; true when one of them was.
class ZKEntityOperatorList : public IZKEntityOperator
{
public:
    static constexpr eAllocBucket kAllocBucketOperators = static_cast<eAllocBucket>(50);
    using Operators = std::vector<ZKURefCountedPtr<IZKEntityOperator>,
                                  ZKAllocator<ZKURefCountedPtr<IZKEntityOperator>, kAllocBucketOperators>>;

    void addOperator(ZKURefCountedPtr<IZKEntityOperator> op);
    Operators const& getOperators() const { return mOperators; }
    bool operateOnEnt(IZKEntity& entity) override;

private:
    Operators mOperators;
};
