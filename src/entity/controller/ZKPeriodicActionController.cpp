/*
 * Runs the action at most once per update call, however late that call comes, and frees both parts
 * on destruction.
 */
#include "entity/controller/ZKPeriodicActionController.h"

#include "logic/rules/IZKAction.h"
#include "resource/timing/ZKTimedUpdate.h"

ZKPeriodicActionController::~ZKPeriodicActionController()
{
    delete mpAction;
    delete mpTimedUpdate;
}

void ZKPeriodicActionController::update()
{
    if (mpTimedUpdate->isDue())
    {
        mpTimedUpdate->reset();
        mpAction->execute();
    }
}
