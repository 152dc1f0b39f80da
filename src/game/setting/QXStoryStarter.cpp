/*
 * Starts stories by writing a story id into one kept property map and dispatching that map as a
 * StartStory message. The transition methods first put the destination and the follow-up story
 * into the map, then start a fixed transition story through startStory.
 */
#include "game/setting/QXStoryStarter.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXInstanceDataManager.h"
#include "property/value/IZKPropertyVector.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

QXStoryStarter::QXStoryStarter(IZKUMessageHandler& bus)
    : mBus(bus), mStoryMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketConsoleArgs))
{
}

void QXStoryStarter::startStory(ZKStringToken const& storyID)
{
    if (!mStoryMap)
    {
        // Without a map there is nothing to send, so the request is dropped with no message and no
        // report.
        return;
    }
    mStoryMap->setProperty(kStoryIDToken, storyID, kAllocBucketLoading);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::StartStory, mStoryMap));
}

void QXStoryStarter::transitionToSetting(ZKStringToken const& instanceID, ZKStringToken const& nextStoryID)
{
    static ZKStringToken const sTransitionStory("TransitionToEnclosureExhibitView");
    if (mStoryMap)
    {
        // Both keys go in before startStory is called, because that call dispatches the map
        // straight away.
        mStoryMap->setProperty(kNextStoryIDToken, nextStoryID, kAllocBucketLoading);
        mStoryMap->setProperty(kInstanceNameToken, instanceID, kAllocBucketLoading);
    }
    startStory(sTransitionStory);
}

void QXStoryStarter::transitionToExhibit(ZKStringToken const& instanceID)
{
    static ZKStringToken const sExhibitStory("Exhibit");
    transitionToSetting(instanceID, sExhibitStory);
}

void QXStoryStarter::transitionToViewingPen(ZKStringToken const& nextStoryID)
{
    transitionToSetting(QXInstanceDataManager::getAnimalViewingPenInstanceID(), nextStoryID);
}
