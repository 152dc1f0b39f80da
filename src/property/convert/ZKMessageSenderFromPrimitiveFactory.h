#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/convert/ZKAMessageSender.h"

class IZKUMessageHandler;

// "MessageSender": a sender of the messages in the converted map's "PropertyVectorValue", in
// order; elements that are not messages are left out.
class ZKMessageSenderFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    explicit ZKMessageSenderFromPrimitiveFactory(IZKUMessageHandler& handler) : mHandler(handler) {}

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

protected:
    // Fills sender from value's vector and returns it as an operator value; no vector gives null
    // and deletes sender.
    static ZKPropertyValue* fill(eAllocBucket bucket, ZKPropertyValue const& value,
                                 ZKAMessageSender<static_cast<eAllocBucket>(13)>* sender);
    IZKUMessageHandler& getHandler() const { return mHandler; }

private:
    IZKUMessageHandler& mHandler;
};
