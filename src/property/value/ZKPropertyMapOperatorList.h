/*
 * Stores counted references to operators in the order they were added and leaves running them to
 * derived classes. Null operators are stored too, so whoever runs the list must check each entry.
 */
#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "logic/IZKPropertyMapOperator.h"

#include <utility>
#include <vector>

// Operators combined into one; each derived list decides which of them run.
class ZKPropertyMapOperatorList : public IZKPropertyMapOperator
{
public:
    static constexpr eAllocBucket kAllocBucketOperators = static_cast<eAllocBucket>(39);
    using Operators =
        std::vector<ZKURefCountedPtr<IZKPropertyMapOperator>,
                    ZKAllocator<ZKURefCountedPtr<IZKPropertyMapOperator>, kAllocBucketOperators>>;

    void addOperator(ZKURefCountedPtr<IZKPropertyMapOperator> op) { mOperators.push_back(std::move(op)); }
    void reserve(unsigned long count) { mOperators.reserve(count); }
    // This is the live vector: an addOperator call may reallocate it and invalidate references to
    // its elements.
    Operators const& getOperators() const { return mOperators; }

private:
    Operators mOperators;
};
