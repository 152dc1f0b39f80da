#pragma once
#include "physkit/hkInplaceArray.h"
#include "physkit/hkpAllCdPointCollector.h"

class hkpWorldObject;

// Collects every contact, except that a point whose object carries the property (a trigger volume)
// is recorded once per object, with its position and normal, instead of being a contact. Room for
// 8 of each without allocating.
class ZKObjectIdentifyingPointCollector : public hkpAllCdPointCollector
{
public:
    static constexpr int kInlinePoints = 8;

    struct Identified
    {
        hkpWorldObject* object = nullptr;
        hkContactPoint contact;
    };

    explicit ZKObjectIdentifyingPointCollector(int propertyKey) : mPropertyKey(propertyKey) {}

    void addCdPoint(hkpCdPoint const& point) override;
    int getNumIdentified() const { return static_cast<int>(mIdentified.getSize()); }
    Identified const& getIdentified(int i) const { return mIdentified[static_cast<std::size_t>(i)]; }

private:
    int mPropertyKey;
    hkInplaceArray<Identified, kInlinePoints> mIdentified;
};
