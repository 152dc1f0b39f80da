#pragma once
#include "core/message/ZKUListener.h"
#include "entity/IZKController.h"

// Base of every controller. Derived constructors subscribe through the handler with getListener()
// as the receiver; the bus then forwards those messages to processMessage, which does nothing here.
// Destroying the controller destroys the listener, which leaves every subscription, so no message
// reaches a deleted controller.
class ZKController : public IZKController
{
public:
    ZKController(IZKUMessageHandler& handler, unsigned int id) : mListener(handler, *this), mId(id) {}
    ZKController(ZKController const&) = delete;
    ZKController& operator=(ZKController const&) = delete;

    void processMessage(ZKUMessage const&) override {}
    unsigned int getId() const override { return mId; }

protected:
    ZKUListener& getListener() { return mListener; }

private:
    // Priority 0; hands every delivered message to its controller.
    class Listener final : public ZKUListener
    {
    public:
        Listener(IZKUMessageHandler& handler, ZKController& owner) : ZKUListener(0, handler), mOwner(owner) {}
        void processMessage(ZKUMessage const& message) override { mOwner.processMessage(message); }

    private:
        ZKController& mOwner;
    };

    Listener mListener;
    unsigned int mId;
};
