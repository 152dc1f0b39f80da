#include "game/app/QXServiceLayer.h"

#include "core/console/ZKUCommandRegistry.h"
#include "core/console/ZKUConsoleInputEventListener.h"
#include "core/file/WiiOpticalDisc.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/xml/IZKUXMLAllocator.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "game/app/IQXServiceFactory.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "property/value/IZKPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/ZKServiceProvider.h"

#include "console/OS.h"

namespace
{
// A service the program cannot run without: stop with a clear message when there is no memory.
template <class T> T* required(T* service)
{
    if (service == nullptr)
    {
        OSFatal("Not enough memory to start the game's services.");
    }
    return service;
}

template <class T> void destroy(T*& service)
{
    delete service;
    service = nullptr;
}
} // namespace

QXServiceLayer::QXServiceLayer(QXStartupArgs& startupArgs, ISALReportWriter& reportWriter,
                               IZKFactoryFactory& factoryFactory, IQXServiceFactory& serviceFactory)
    : mFactoryFactory(factoryFactory), mStartupArgs(startupArgs), mReportWriter(reportWriter),
      mServiceFactory(serviceFactory)
{
    // The file layer of every storage device, before anything reads a file.
    mpServiceProvider = required(new (kAllocBucketGeneral) ZKServiceProvider(mFactoryFactory));

    // Registers itself with the disc handles and the system layer: no disc is read before it.
    mpOpticalDisc = required(new (kAllocBucketFileLayer) WiiOpticalDisc());

    // Property values, maps and XML nodes come from their pools from the first one on.
    mpPropertyValuePools =
        required(new (kAllocBucketGeneral) ZKPropertyValue::ScopedPropertyValuePoolManager(true));
    mpPropertyMapPool = required(serviceFactory.createPropertyMapPool());
    mpXMLPool = required(serviceFactory.createXMLPool());
    mpXMLAllocatorSetter = required(new (kAllocBucketXML) ZKUXMLAllocatorSingletonSetter(mpXMLPool));

    mpGUIDGeneratorA = required(new (kAllocBucketGeneral) ZKUGUIDGenerator(0));
    mpGUIDGeneratorB = required(new (kAllocBucketGeneral) ZKUGUIDGenerator(0x7FFFFFFF));
    mpGUIDGeneratorC = required(new (kAllocBucketGeneral) ZKUGUIDGenerator(0));
    mpMessageManager = required(serviceFactory.createMessageManager());
    mpMessageRegistry = required(serviceFactory.createMessageRegistry());

    mpTimeProvider = required(new (kAllocBucketInput) ZKTimeProvider());
    mpRealTime =
        required(new (kAllocBucketGeneral) ZKUTimekeeper(*mpTimeProvider, mpTimeProvider->getCurrentTime()));
    mpPropertyKeyToTypeMap = required(serviceFactory.createPropertyKeyToTypeMap());

    mpCommandRegistry = required(new (kAllocBucketLoading) ZKUCommandRegistry());
    mpConsoleListener = required(new (kAllocBucketLoading) ZKUConsoleInputEventListener(*mpCommandRegistry));
}

QXServiceLayer::~QXServiceLayer()
{
    destroy(mpConsoleListener);
    destroy(mpCommandRegistry);
    destroy(mpPropertyKeyToTypeMap);
    destroy(mpRealTime);
    destroy(mpTimeProvider);
    destroy(mpMessageRegistry);
    // The prototypes hold property maps, which must go before the pools that hold their values.
    ZKUMessageFactory::shutdown();
    ZKUMessageTypeManager::shutdown();
    destroy(mpMessageManager);
    destroy(mpGUIDGeneratorC);
    destroy(mpGUIDGeneratorB);
    destroy(mpGUIDGeneratorA);
    destroy(mpXMLAllocatorSetter);
    destroy(mpXMLPool);

    // No property value, map or message is used after this.
    ZKPropertyMapFactory::clearEmptyPropertyMap();
    destroy(mpPropertyValuePools);
    destroy(mpPropertyMapPool);
    IZKPropertyMapAllocator::sSingleton = nullptr;
    IZKUMessageHandler::setMessageManager(nullptr);
    destroy(mpOpticalDisc);
    destroy(mpServiceProvider);
}

void QXServiceLayer::createAndRunGame() {}
