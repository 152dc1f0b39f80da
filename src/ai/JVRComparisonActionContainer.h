#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/rules/IZKResettableAction.h"

#include <vector>

class IZKComparison;

// Test-to-action pairs run in order: a pair whose tests all hold runs its actions. An exclusive
// container stops at the first pair that holds (also one without actions); a non-exclusive one
// skips pairs without actions untested. Owns every test and action of its pairs.
class JVRComparisonActionContainer final : public IZKResettableAction
{
public:
    using Comparisons = std::vector<IZKComparison*, ZKAllocator<IZKComparison*, kAllocBucketGeneral>>;
    using Actions = std::vector<IZKAction*, ZKAllocator<IZKAction*, kAllocBucketGeneral>>;
    struct Pair
    {
        Comparisons comparisons;
        Actions actions;
    };

    JVRComparisonActionContainer() = default;
    ~JVRComparisonActionContainer() override;
    JVRComparisonActionContainer(JVRComparisonActionContainer const&) = delete;
    JVRComparisonActionContainer& operator=(JVRComparisonActionContainer const&) = delete;

    void execute() override;
    // Resets the registered reset comparisons only, in registration order.
    void reset() override;
    void setExclusive(bool exclusive) override { mExclusive = exclusive; }
    bool isExclusive() const { return mExclusive; }

    // A comparison of one of the pairs that entering a state starts over.
    void addResetComparison(IZKComparison* comparison) { mResetComparisons.push_back(comparison); }
    Pair& at(unsigned long index) { return mPairs[index]; }
    void push_back(Pair const& pair) { mPairs.push_back(pair); }
    unsigned long size() const { return mPairs.size(); }
    void reserve(unsigned long count) { mPairs.reserve(count); }

private:
    static bool holds(Pair const& pair);

    std::vector<Pair, ZKAllocator<Pair, kAllocBucketGeneral>> mPairs;
    Comparisons mResetComparisons;
    bool mExclusive = false;
};
