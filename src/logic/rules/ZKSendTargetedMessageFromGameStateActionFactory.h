#pragma once
#include "logic/rules/ZKMessageActionFactory.h"

class IZKDataSourceContainer;

// Builds an action sending the "PropMap" message to the entity whose id the game-state variable
// "SourceKey" of data source "DataSource" (default "Global") holds when it runs.
class ZKSendTargetedMessageFromGameStateActionFactory final : public ZKMessageActionFactory
{
public:
    ZKSendTargetedMessageFromGameStateActionFactory(IZKUMessageHandler& bus,
                                                    IZKUMessageFactory const& messages,
                                                    IZKDataSourceContainer const& sources)
        : ZKMessageActionFactory(bus, messages), mSources(sources)
    {
    }

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKDataSourceContainer const& mSources;
};
