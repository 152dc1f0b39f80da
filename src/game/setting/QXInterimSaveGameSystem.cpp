/*
 * Counts a requested save and signals it done before returning, ignoring both arguments.
 */
#include "game/setting/QXInterimSaveGameSystem.h"

#include "core/platform/ResetShutdownHandler.h"

void QXInterimSaveGameSystem::saveAndPrepareForNextSetting(eSaveType, ZKURefCountedConstPtr<IZKPropertyMap>)
{
    ++mSaves;
    ResetShutdownHandler::saveDone();
}
