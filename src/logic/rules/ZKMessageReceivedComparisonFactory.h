#pragma once
#include "logic/rules/IZKComparisonFactory.h"

class IZKUMessageHandler;
class ZKUTimekeeper;

// Builds a test that a message of type "MessageTypeId" (default 0, no type) arrived, for the
// description's entity when "Targeted" and the entity lives (else for every message of the type),
// counting only the last 500 ms when "Timed".
class ZKMessageReceivedComparisonFactory final : public IZKComparisonFactory
{
public:
    ZKMessageReceivedComparisonFactory(IZKUMessageHandler& bus, ZKUTimekeeper const& timekeeper)
        : mBus(bus), mTimekeeper(timekeeper)
    {
    }

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKUMessageHandler& mBus;
    ZKUTimekeeper const& mTimekeeper;
};
