#pragma once

class IZKUMessageHandler;
class ZKIdentifier;

// Forces a magic moment of one animal: its priority controller queues the named tree and steps it.
class ZKAMagicMomentInvoker
{
public:
    ZKAMagicMomentInvoker(IZKUMessageHandler& messageHandler, unsigned int entityGUID)
        : mMessageHandler(messageHandler), mEntityGUID(entityGUID)
    {
    }

    // "ForceMagicMoment" with "GUID" and "StateID", targeted at the animal at once.
    void startMagicMoment(ZKIdentifier const& stateIdentifier);

private:
    IZKUMessageHandler& mMessageHandler;
    unsigned int mEntityGUID;
};
