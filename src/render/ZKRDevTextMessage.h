#pragma once
#include "core/message/ZKUMessage.h"

class ZKRDevText;

// "PrintDevText": every receiver prints its lines into the developer text it carries. Built on
// the renderer's stack and dispatched at once.
class ZKRDevTextMessage : public ZKUMessage
{
public:
    explicit ZKRDevTextMessage(ZKRDevText& devText);

    ZKRDevText& getDevText() const { return mDevText; }

private:
    ZKRDevText& mDevText;
};
