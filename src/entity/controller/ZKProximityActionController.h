#pragma once
#include "entity/ZKController.h"

class IZKAction;
class ZKEntityProximityController;
class ZKTimeOutComparison;

// Runs its action at most once per time-out: when an entity is inside its proximity band (or, with
// the inside-radius flag off, when none is). Until the action runs the time-out stays expired and
// the search runs every frame. Owns the proximity controller, the action and the time-out.
class ZKProximityActionController final : public ZKController
{
public:
    ZKProximityActionController(IZKUMessageHandler& handler, unsigned int id,
                                ZKEntityProximityController* proximity, IZKAction* action,
                                ZKTimeOutComparison* timeOut, bool insideRadiusCheck);
    ~ZKProximityActionController() override;

    // Whether the last search's outcome is the one that runs the action.
    bool canExecute() const;
    void update() override;

private:
    ZKEntityProximityController* mpProximity;
    IZKAction* mpAction;
    ZKTimeOutComparison* mpTimeOut;
    bool mInsideRadiusCheck;
};
