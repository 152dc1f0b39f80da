#pragma once
#include "logic/rules/IZKActionFactory.h"

class IZKErrorHandler;
class IZKUMessageHandler;

// "SendInteractionMessage": the phase "EntityInteractionMessageType" and the kind
// "EntityInteractionType" (both required), the perceived object's slot "SecondEntityType" (default
// none) and "SingleFrame" (default false), for the live entity of "TransientEntityHandle". A
// description without them builds nothing and is reported.
class ZKSendInteractionMessageActionFactory final : public IZKActionFactory
{
public:
    ZKSendInteractionMessageActionFactory(IZKUMessageHandler& bus, IZKErrorHandler* errors)
        : mBus(bus), mpErrors(errors)
    {
    }

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKUMessageHandler& mBus;
    IZKErrorHandler* mpErrors;
};
