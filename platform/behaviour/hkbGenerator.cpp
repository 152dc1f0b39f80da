#include "behaviour/hkbGenerator.h"

#include "behaviour/hkbSyncUtils.h"

void hkbGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    ChildrenInfo info;
    getChildren(FLAG_ACTIVE_ONLY, info);
    for (hkbGenerator* child : info.m_children)
        child->update(context, timestep, queue);
}

void hkbGenerator::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    ChildrenInfo info;
    getChildren(FLAG_ACTIVE_ONLY, info);
    for (hkbGenerator* child : info.m_children)
        child->handleEvent(context, event);
}

int hkbGenerator::getNumChildren(int flags) const
{
    ChildrenInfo info;
    getChildren(flags, info);
    return static_cast<int>(info.m_children.size());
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
    for (hkbGenerator* child : info.m_children)
        child->setLocalTime(context,
                            hkbSyncUtils::convertLocalTimeBetweenSyncInfos(m_syncInfo, child->getSyncInfo(), localTime));
}
