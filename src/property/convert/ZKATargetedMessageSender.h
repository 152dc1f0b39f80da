/*
 * Looks up a target id in the operated map and dispatches the stored messages to that one entity,
 * in the order they were added. The messages and the handler live in ZKAMessageSender; this class
 * replaces its untargeted operate and reports its own operator type.
 */
#pragma once
#include "property/convert/ZKAMessageSender.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

// The message sender that sends to the entity whose "GUID" the operated map holds; a map without
// one sends nothing.
template <eAllocBucket Bucket> class ZKATargetedMessageSender : public ZKAMessageSender<Bucket>
{
public:
    using ZKAMessageSender<Bucket>::ZKAMessageSender;

    void operate(IZKPropertyMap& map) override
    {
        unsigned int const* const guid =
            static_cast<IZKPropertyMap const&>(map)[kGUIDToken].template tryGet<unsigned int>();
        // Also null when the key holds something other than an unsigned int.
        if (guid == nullptr)
        {
            return;
        }
        // Copied before the first dispatch, since a listener may change the map and leave guid
        // dangling.
        unsigned int const target = *guid;
        auto const& messages = this->getMessages();
        // The size is read again on every pass and a reference is held on the message, so a
        // listener may alter the list meanwhile.
        for (unsigned long i = 0; i < messages.size(); ++i)
        {
            ZKURefCountedPtr<ZKUMessage> const message = messages[i];
            if (message)
            {
                this->getHandler().dispatchTargetedMessage(target, *message);
            }
        }
    }
    ZKPropertyType getOperatorType() const override { return kPropertyType_TargetedMessageSender; }
};
