/*
 * Turns one activation message into three others on the same bus. processMessage builds both
 * property maps first and dispatches only when both exist, so a failed allocation never leaves a
 * loading screen up with no setting asked for. The incoming message is not read, since the
 * constructor subscribes to a single type.
 */
#include "game/gui/screens/QXInterimZooHubListener.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr eAllocBucket kAllocBucketZooHub = static_cast<eAllocBucket>(64);
} // namespace

QXInterimZooHubListener::QXInterimZooHubListener(IZKUMessageHandler& bus) : ZKUListener(bus)
{
    bus.subscribeToMessage(QXMessageTypes::ActivateZooHubScreen, this);
}

void QXInterimZooHubListener::processMessage(ZKUMessage const&)
{
    ZKStringToken const instance("SampleExhibit");
    ZKPropertyMapFactory const maps;
    ZKURefCountedPtr<IZKPropertyMap> const hint(maps.createPropertyMap(kAllocBucketZooHub));
    ZKURefCountedPtr<IZKPropertyMap> const setting(maps.createPropertyMap(kAllocBucketZooHub));
    if (!hint || !setting)
    {
        return;
    }
    // The hint and the setting carry the same instance name, so the hints belong to the exhibit
    // being loaded.
    hint->setProperty(kInstanceNameToken, instance, kAllocBucketZooHub);
    // The file is named by a unicode string token, one of the two forms QXNamedMapLoader can read.
    setting->setProperty(kSettingToken, ZKUnicodeStringToken(u"Config/Exhibit/SampleExhibitSetting.pmp"),
                         kAllocBucketZooHub);
    setting->setProperty(kInstanceNameToken, instance, kAllocBucketZooHub);
    setting->setProperty(kStoryIDToken, ZKStringToken("SampleExhibitReady"), kAllocBucketZooHub);
    // The loading screen is requested before its hint and before the load it is meant to cover.
    getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ActivateLoadingScreen));
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ShowLoadingHint, hint));
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::LoadSetting, setting));
}
