/*
 * Loads the operator map at activation and hands it to the tracking system under the data source;
 * deactivation needs just that source, so it also runs when no map was installed.
 */
#include "logic/tasks/ZKATaskStateOperatorActivation.h"

#include "logic/gamestate/ZKAGameStateTrackingSystem.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"

void ZKATaskStateOperatorActivation::activate()
{
    if (!mOperatorsName.isValid())
    {
        return;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const operators = mResources.loadTypedConst<IZKPropertyMap>(
        mOperatorsName, true, IZKPropertyMap::getStaticResourceType());
    // A map that does not load leaves the source's tracker as it was.
    if (operators)
    {
        mTracking.createGameStateTracker(mSource, operators);
    }
}

void ZKATaskStateOperatorActivation::deactivate()
{
    mTracking.removeGameStateTracker(mSource);
}
