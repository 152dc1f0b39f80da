#pragma once
#include "core/message/IZKUMessageHandler.h"

// A bus that delivers nothing and counts the messages dispatched on it, so that sending costs a
// bench no allocation.
class BenchCountingBus : public IZKUMessageHandler
{
public:
    void update() override {}
    void dispatchMessage(ZKUMessage const&) override { ++sent; }
    void enqueueMessage(ZKUMessage const*) override {}
    void subscribeToMessage(unsigned int, ZKUListener*) override {}
    void unsubscribeToMessage(unsigned int, ZKUListener*) override {}
    void subscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void unsubscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void dispatchTargetedMessage(unsigned int, ZKUMessage const&) override { ++sent; }

    long sent = 0;
};
