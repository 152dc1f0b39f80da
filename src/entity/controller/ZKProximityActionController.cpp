/*
 * Gates an action behind two tests taken in order: the time-out first, then the proximity search.
 * Both must pass in the same update.
 */
#include "entity/controller/ZKProximityActionController.h"

#include "entity/controller/ZKEntityProximityController.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKTimeOutComparison.h"

ZKProximityActionController::ZKProximityActionController(IZKUMessageHandler& handler, unsigned int id,
                                                         ZKEntityProximityController* proximity,
                                                         IZKAction* action, ZKTimeOutComparison* timeOut,
                                                         bool insideRadiusCheck)
    : ZKController(handler, id), mpProximity(proximity), mpAction(action), mpTimeOut(timeOut),
      mInsideRadiusCheck(insideRadiusCheck)
{
}

ZKProximityActionController::~ZKProximityActionController()
{
    delete mpProximity;
    delete mpAction;
    delete mpTimeOut;
}

bool ZKProximityActionController::canExecute() const
{
    // The equality serves both modes: found with the flag on, or none found with the flag off,
    // gives true; the two mixed cases give false.
    return mpProximity->hasClosestEntity() == mInsideRadiusCheck;
}

void ZKProximityActionController::update()
{
    // No search is made while the time-out runs, so canExecute then still answers for an earlier
    // search.
    if (!mpTimeOut->compare())
    {
        return;
    }
    mpProximity->update();
    // Must follow the search, whose result it reads.
    if (canExecute())
    {
        mpAction->execute();
        mpTimeOut->reset();
    }
}
