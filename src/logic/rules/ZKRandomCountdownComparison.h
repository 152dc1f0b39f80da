#pragma once
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropertyKey.h"

class ZKUTimekeeper;

// Fires when a randomly drawn time runs out, then draws the next: between the minimum and the
// maximum seconds, read from float variables of the table at each draw (a missing one reads 0).
// The first draw may start from 0 instead of the minimum. A bound of -1, or no table, disables it.
// It passes when whether it fired equals the expected result.
class ZKRandomCountdownComparison final : public IZKComparison
{
public:
    ZKRandomCountdownComparison(IZKPropertyMap* table, ZKPropertyKey const& minKey,
                                ZKPropertyKey const& maxKey, bool ignoreInitialMin, bool expected,
                                ZKUTimekeeper const& timekeeper);

    bool compare() override;
    // Draws a new time.
    void reset() override { draw(false); }

    float getTimeLeft() const { return mTimeLeft; }

private:
    static constexpr float kDisabled = -1.0f;

    void draw(bool initial);
    float readBound(ZKPropertyKey const& key) const;

    ZKVariableTableRef mTable;
    ZKPropertyKey mMinKey;
    ZKPropertyKey mMaxKey;
    bool mIgnoreInitialMin;
    bool mExpected;
    ZKUTimekeeper const& mTimekeeper;
    float mTimeLeft = kDisabled;
};
