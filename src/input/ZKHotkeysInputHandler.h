#pragma once
#include "input/IZKAInputHandler.h"

class IIALInputState;
class IZKUMessageHandler;
class ZKUKeyToMessageMap;

// Sends the messages a button map binds to every button pressed since the last frame.
class ZKHotkeysInputHandler : public IZKAInputHandler
{
public:
    // The map is not owned.
    ZKHotkeysInputHandler(ZKUKeyToMessageMap const& map, IZKUMessageHandler& bus, IIALInputState const& state)
        : mMap(map), mBus(bus), mState(state)
    {
    }

    void activate() override {}
    void deactivate() override {}
    void update() override;

protected:
    // Sends map's messages for every button pressed since the last frame.
    void sendRecentInputToMessageMap(ZKUKeyToMessageMap const& map);
    IZKUMessageHandler& getBus() const { return mBus; }

private:
    ZKUKeyToMessageMap const& mMap;
    IZKUMessageHandler& mBus;
    IIALInputState const& mState;
};
