/*
 * Subscribes itself to the developer text message on construction, then answers each such message
 * by printing into the text it carries.
 */
#pragma once
// Prints two lines into every developer text the renderer hands out.
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "render/ZKRDevText.h"
#include "render/ZKRDevTextMessage.h"
#include "render/ZKRMsg.h"

class TwoLinePrinter : public ZKUListener
{
public:
    explicit TwoLinePrinter(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKRMsg::PrintDevText, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast has no check behind it: it holds because the only subscription made here is to
        // PrintDevText.
        ZKRDevText& text = static_cast<ZKRDevTextMessage const&>(message).getDevText();
        text.printString("HELLO ZOO");
        text.printString("DEBUG SHAPES: 2");
    }
};
