#pragma once
#include "logic/rules/IZKComparisonFactory.h"

class IZKUMessageHandler;

// Builds a test that a property-map message of type "MessageTypeId" (default 0, no type) matching
// "PropertyMapValue" arrived, for the description's entity when "Targeted" and the entity lives
// (else for every message of the type).
class ZKPropertyMapMessageComparisonFactory final : public IZKComparisonFactory
{
public:
    explicit ZKPropertyMapMessageComparisonFactory(IZKUMessageHandler& bus) : mBus(bus) {}

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKUMessageHandler& mBus;
};
