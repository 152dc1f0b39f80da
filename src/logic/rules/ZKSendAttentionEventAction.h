#pragma once
#include "core/math/ZKEntityHandle.h"
#include "logic/rules/IZKAction.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/value/ZKPropertyMapMessage.h"

class IZKUMessageHandler;

// Tells an animal that something caught its attention: an "AttentionEventGenerated" message,
// prepared once with "Initiator" and "AttentionEventType", sent to the animal itself with the
// living entity it perceives in one slot as "SecondEntity" (the null handle otherwise).
class ZKSendAttentionEventAction final : public IZKAction
{
public:
    ZKSendAttentionEventAction(IZKUMessageHandler& bus, ZKEntityHandle const& owner,
                               ZKURefCountedPtr<IZKPropertyMap> payload, ePerceptionInfoTypes kind);

    void execute() override;

private:
    ZKEntityHandle perceived();

    IZKUMessageHandler& mBus;
    ZKEntityHandle mOwner;
    ZKPropertyMapMessage mMessage;
    ePerceptionInfoTypes mKind;
};
