#pragma once
#include "core/memory/eAllocBucket.h"
#include "entity/IZKDescriptionChooser.h"

class IZKPropertyMap;
class QXEntitySlotMatcher;

// Walks a slot's candidates by step from the slot's "Variation", the position the next request
// tries first. With nothing allowed and the slot's "CanCycleToNothing" (default true), the walk has
// a "nothing" position after the last candidate, and the request after it starts again at the
// first candidate. Step 0 only tests the current candidate.
class QXNextItemChooser : public IZKDescriptionChooser
{
public:
    // Where the slot's "Variation" is made.
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    QXNextItemChooser(QXEntitySlotMatcher& matcher, unsigned int step, bool allowNothing)
        : mStep(step), mMatcher(matcher), mAllowNothing(allowNothing)
    {
    }

    // Nothing, with "Variation" untouched, for a slot without candidates; nothing after a full wrap
    // over candidates none of which is valid, with "Variation" back where it started.
    ZKUResourceName chooseDescription(IZKEntity& slot) override;
    // Whether the walk may offer the candidate.
    virtual bool validateDescription(IZKPropertyMap const& description) const;
    // The position to try ("Variation", restarted at 0 when missing or past the walk's end), with
    // "Variation" advanced by the step.
    unsigned int getNextVariation(IZKPropertyMap& slot, unsigned int count) const;

private:
    unsigned int mStep;
    QXEntitySlotMatcher& mMatcher;
    bool mAllowNothing;
};
