#pragma once
#include "logic/progress/ZKASaturatingAdder.h"
#include "property/value/IZKPropertyMapSerializable.h"

class IZKTierSource;

// An amount filling the tiers of a source: each time it reaches the current tier's size, the size
// is taken off and the source moves up a tier. Saved under "UnsignedIntValue", so each tiered value
// needs a map of its own.
class ZKATieredValue final : public IZKPropertyMapSerializable
{
public:
    // Saves older than this start the value at 0.
    static constexpr unsigned int kFirstVersionWithTieredValues = 4;

    ZKATieredValue(IZKTierSource& source, IZKErrorHandler& errors)
        : mSource(source),
          mAdder(errors, "A tiered value reached its largest value; what was added beyond it is lost.")
    {
    }

    unsigned int getValue() const { return mValue; }
    unsigned int getTotalToNextTier() const;
    // May cross several tiers; once the source has none left, the value grows up to its largest.
    // On a last tier that keeps its size the value wraps within it at once, however large.
    void add(unsigned int amount);
    // How full the current tier is, 0.0 to 1.0; a size of 0 counts as 1.
    float getPercentageComplete() const;

    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    IZKTierSource& mSource;
    unsigned int mValue = 0;
    ZKASaturatingAdder mAdder;
};
