#pragma once

// Tiers that a tiered value fills one after another.
class IZKTierSource
{
public:
    virtual ~IZKTierSource() = default;
    // Moves to the next tier, which changes getTier(); on the last tier it changes nothing.
    virtual void advanceTier() = 0;
    virtual unsigned int getTier() const = 0;
    // The size of the current tier; 0 when there is no further tier.
    virtual unsigned int getTotalToNextTier() const = 0;
};
