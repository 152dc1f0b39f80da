#include "game/app/QXServiceLayer.h"
#include "core/file/WiiFileHandleAsynchronous.h"
#include "core/file/WiiFileHandleSynchronous.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALReportWriter.h"
#include "core/platform/SALWii.h"
#include "core/xml/ZKUXMLAllocatorSingleton.h"
#include "game/app/QXFactoryFactoryWii.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/QXStartupArgs.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"

#include "console/OS.h"

#include <gtest/gtest.h>

namespace
{
// The console's pump, without its return to the menu: a system layer destroyed by an earlier test
// left the class-level shut-down flag set.
struct PumpingSAL : SALWii
{
    bool update() override { return OSStandInPump(); }
};

TEST(QXServiceLayerTest, InstallsTheSharedServicesForItsLifeAndRemovesThemAfter)
{
    PumpingSAL sal;
    SAL::setInstance(&sal);
    SALReportWriter writer(sal);
    QXStartupArgs args;
    QXFactoryFactoryWii factoryFactory;
    QXServiceFactory serviceFactory;
    {
        QXServiceLayer services(args, writer, factoryFactory, serviceFactory);
        EXPECT_NE(IZKPropertyMapAllocator::sSingleton, nullptr);
        EXPECT_NE(WiiFileHandleSynchronous::smpOpticalDisc, nullptr);
        EXPECT_EQ(WiiFileHandleAsynchronous::smpOpticalDisc, WiiFileHandleSynchronous::smpOpticalDisc);
        EXPECT_NE(ZKUXMLAllocatorSingleton::get(), nullptr);
        EXPECT_EQ(IZKUMessageHandler::getMessageManager(), &services.getMessageHandler());
        EXPECT_EQ(ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(ZKStringToken("ExitApp")), 7u);
        EXPECT_EQ(ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(ZKStringToken("LoadSetting")),
                  5021u);
        EXPECT_EQ(services.getPropertyKeyToTypeMap().at(kZooNameToken), kPropertyType_unicodestring);

        ZKURefCountedPtr<IZKPropertyMap> map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        EXPECT_NE(map.get(), nullptr);
        EXPECT_NE(ZKPropertyMapFactory().getEmptyPropertyMap().get(), nullptr);
        // The game loop runs until the system pump ends it.
        OSStandInSetFrameLimit(3);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
    }
    EXPECT_EQ(IZKPropertyMapAllocator::sSingleton, nullptr);
    EXPECT_EQ(WiiFileHandleSynchronous::smpOpticalDisc, nullptr);
    EXPECT_EQ(WiiFileHandleAsynchronous::smpOpticalDisc, nullptr);
    EXPECT_EQ(ZKUXMLAllocatorSingleton::get(), nullptr);
    EXPECT_EQ(IZKUMessageHandler::getMessageManager(), nullptr);
    SAL::setInstance(nullptr);
}
} // namespace
