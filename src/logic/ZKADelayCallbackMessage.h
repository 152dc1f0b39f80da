#pragma once
#include "core/message/ZKUMessage.h"

class IZKADelayCallback;

// Carries a delay callback, and for registering its delay in milliseconds, to the delay timer's
// message handler ("RegisterDelayCallback", "UnRegisterDelayCallback"). The callback is not owned.
class ZKADelayCallbackMessage : public ZKUMessage
{
public:
    ZKADelayCallbackMessage(unsigned int typeId, IZKADelayCallback* callback, unsigned int delay = 0)
        : ZKUMessage(typeId), mpCallback(callback), mDelay(delay)
    {
    }

    ZKUMessage* clone() const override;

    IZKADelayCallback* getCallback() const { return mpCallback; }
    unsigned int getDelay() const { return mDelay; }

private:
    IZKADelayCallback* mpCallback;
    unsigned int mDelay;
};
