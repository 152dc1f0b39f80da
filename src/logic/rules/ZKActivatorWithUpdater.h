#pragma once
#include "logic/rules/IZKUpdateableActivator.h"

// Presents an updateable object as an activatable one: updates are passed on, switching on and off
// does nothing. It owns the updateable.
class ZKActivatorWithUpdater final : public IZKUpdateableActivator
{
public:
    explicit ZKActivatorWithUpdater(IZKUpdateable* updateable) : mpUpdateable(updateable) {}
    ZKActivatorWithUpdater(ZKActivatorWithUpdater const&) = delete;
    ZKActivatorWithUpdater& operator=(ZKActivatorWithUpdater const&) = delete;
    ~ZKActivatorWithUpdater() override { delete mpUpdateable; }

    void update() override
    {
        if (mpUpdateable != nullptr)
        {
            mpUpdateable->update();
        }
    }
    void activate() override {}
    void deactivate() override {}

private:
    IZKUpdateable* mpUpdateable;
};
