/*
 * Runs effects on the items when deleting starts and ends, and keeps no state of its own.
 */
#include "game/entity/build/QXInExhibitDeleteMode.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/entity/build/QXBuildModeCommon.h"

void QXInExhibitDeleteMode::activate()
{
    mCommon.operateOnBuildItems(kOnEnterDeleteModeToken);
}

void QXInExhibitDeleteMode::deactivate()
{
    mCommon.operateOnBuildItems(kOnExitBuildModeToken);
}
