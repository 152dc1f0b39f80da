#pragma once

class IZKEntity;
class IZKErrorHandler;
class QXEntitySlotMatcher;
class ZKUResourceName;

// Sets a slot's "Variation" to base + the position of a description among the slot's candidates
// (base + the number of candidates when it is not one of them), so that the next-item walk goes
// on from the item the slot was given.
class QXBuildVariationInitializer
{
public:
    // Names are lower-cased in a buffer of this many characters, the terminator included.
    static constexpr unsigned long kMaxNameLength = 256;

    QXBuildVariationInitializer(QXEntitySlotMatcher& matcher, unsigned int base, IZKErrorHandler& errors)
        : mMatcher(matcher), mBase(base), mErrors(errors)
    {
    }

    // A name too long for the buffer is reported and matches no candidate.
    void initializeVariation(IZKEntity& slot, ZKUResourceName const& description) const;

private:
    QXEntitySlotMatcher& mMatcher;
    unsigned int mBase;
    IZKErrorHandler& mErrors;
};
