/*
 * Gives generators their default behaviour: no work on update or events, no children, and a local
 * time passed down to the active children.
 */
#include "behaviour/hkbGenerator.h"

#include "behaviour/hkbSyncUtils.h"

void hkbGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    static_cast<void>(context);
    static_cast<void>(timestep);
    static_cast<void>(queue);
}

void hkbGenerator::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    static_cast<void>(context);
    static_cast<void>(event);
}

int hkbGenerator::getNumChildren(int flags) const
{
    // Counted through the virtual getChildren, so a generator that overrides it gets a matching
    // count for the same flags.
    ChildrenInfo info;
    getChildren(flags, info);
    return info.getSize();
}

void hkbGenerator::getChildren(int flags, ChildrenInfo& info) const
{
    static_cast<void>(flags);
    static_cast<void>(info);
}

void hkbGenerator::setLocalTime(hkbContext const& context, hkReal localTime)
{
    ChildrenInfo info;
    getChildren(FLAG_ACTIVE_ONLY, info);
    for (int i = 0; i < info.getSize(); ++i)
    {
        hkbGenerator* child = info.getGenerator(i);
        // The time is on this generator's clock, so each child gets it converted to its own. Both
        // sync infos must be current, which makes updateSync a step to run first.
        child->setLocalTime(context,
                            hkbSyncUtils::convertLocalTimeBetweenSyncInfos(m_syncInfo, child->getSyncInfo(), localTime));
    }
}
