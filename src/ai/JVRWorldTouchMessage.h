#pragma once
#include "core/message/ZKUMessage.h"

// A touch of the world: the GUID of what was touched and how (an integer); the prototype holds the
// invalid GUID and 0.
class JVRWorldTouchMessage : public ZKUMessage
{
public:
    explicit JVRWorldTouchMessage(unsigned int typeId, unsigned int guid = 0, int value = 0)
        : ZKUMessage(typeId), mGUID(guid), mValue(value)
    {
    }

    ZKUMessage* clone() const override;

    unsigned int getGUID() const { return mGUID; }
    int getValue() const { return mValue; }

private:
    unsigned int mGUID;
    int mValue;
};
