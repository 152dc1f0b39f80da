/*
 * Runs the given system's update directly and leaves the label unused.
 */
#include "game/app/QXNullAutomationSystem.h"

#include "core/message/IZKUpdateable.h"

void QXNullAutomationSystem::updateSystemAndMeasureTime(IZKUpdateable& system, char const*)
{
    system.update();
}
