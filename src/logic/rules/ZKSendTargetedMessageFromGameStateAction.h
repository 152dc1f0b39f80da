#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMessage.h"
#include "logic/rules/IZKAction.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKPropertyKey.h"

class IZKDataSourceContainer;
class IZKUMessageHandler;

// Dispatches its prepared message to the entity whose id a game-state variable holds when the
// action runs; to 0 when the variable or the source's tracker is missing.
class ZKSendTargetedMessageFromGameStateAction final : public IZKAction
{
public:
    ZKSendTargetedMessageFromGameStateAction(ZKURefCountedPtr<ZKUMessage> message, IZKUMessageHandler& bus,
                                             ZKPropertyKey const& sourceKey, ZKDataSourceType source,
                                             IZKDataSourceContainer const& sources)
        : mMessage(std::move(message)), mBus(bus), mSourceKey(sourceKey), mSource(source), mSources(sources)
    {
    }

    void execute() override;

private:
    ZKURefCountedPtr<ZKUMessage> mMessage;
    IZKUMessageHandler& mBus;
    ZKPropertyKey mSourceKey;
    ZKDataSourceType mSource;
    IZKDataSourceContainer const& mSources;
};
