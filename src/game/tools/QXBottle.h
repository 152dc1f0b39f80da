#pragma once
#include "input/IZKAInputHandler.h"

class IZKUMessageHandler;

// The feeding bottle: tells the animals when it is held up (BottleActivated) and put down
// (BottleDeactivated). Its owner makes it live while the action button is held.
class QXBottle : public IZKAInputHandler
{
public:
    explicit QXBottle(IZKUMessageHandler& bus) : mBus(bus) {}

    void activate() override;
    void deactivate() override;
    void update() override {}

private:
    IZKUMessageHandler& mBus;
};
