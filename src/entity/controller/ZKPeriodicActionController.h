#pragma once
#include "entity/ZKController.h"

class IZKAction;
class ZKTimedUpdate;

// Runs its action each time its timed update is due, re-arming the timed update first. Owns both.
class ZKPeriodicActionController final : public ZKController
{
public:
    ZKPeriodicActionController(IZKUMessageHandler& handler, unsigned int id, ZKTimedUpdate* timedUpdate,
                               IZKAction* action)
        : ZKController(handler, id), mpTimedUpdate(timedUpdate), mpAction(action)
    {
    }
    ~ZKPeriodicActionController() override;

    void update() override;

private:
    ZKTimedUpdate* mpTimedUpdate;
    IZKAction* mpAction;
};
