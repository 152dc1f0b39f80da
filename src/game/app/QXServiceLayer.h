#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/ZKPropertyValue.h"

class IQXServiceFactory;
class ISALReportWriter;
class IZKFactoryFactory;
class IZKPropertyMapAllocator;
class IZKUMessageHandler;
class IZKUXMLAllocator;
class QXMessageRegistrationManager;
class QXStartupArgs;
class WiiOpticalDisc;
class ZKTimeProvider;
class ZKUCommandRegistry;
class ZKUConsoleInputEventListener;
class ZKUGUIDGenerator;
class ZKUTimekeeper;
class ZKServiceProvider;
class ZKUXMLAllocatorSingletonSetter;

// The composition root: builds every engine and game service from the two factories, in one fixed
// order, and runs the game. All four arguments outlive it; it owns every service it makes and
// destroys them in reverse.
class QXServiceLayer
{
public:
    QXServiceLayer(QXStartupArgs& startupArgs, ISALReportWriter& reportWriter,
                   IZKFactoryFactory& factoryFactory, IQXServiceFactory& serviceFactory);
    ~QXServiceLayer();
    QXServiceLayer(QXServiceLayer const&) = delete;
    QXServiceLayer& operator=(QXServiceLayer const&) = delete;

    // Builds the game and runs it; returns when the game ends.
    void createAndRunGame();

    IZKUMessageHandler& getMessageHandler() const { return *mpMessageManager; }
    ZKUTimekeeper& getRealTime() const { return *mpRealTime; }
    ZKPropertyKeyToTypeMap const& getPropertyKeyToTypeMap() const { return *mpPropertyKeyToTypeMap; }

private:
    IZKFactoryFactory& mFactoryFactory;
    // Not read yet: the services that take them are built as their subsystems arrive.
    [[maybe_unused]] QXStartupArgs& mStartupArgs;
    [[maybe_unused]] ISALReportWriter& mReportWriter;
    [[maybe_unused]] IQXServiceFactory& mServiceFactory;

    ZKServiceProvider* mpServiceProvider = nullptr;
    WiiOpticalDisc* mpOpticalDisc = nullptr;
    ZKPropertyValue::ScopedPropertyValuePoolManager* mpPropertyValuePools = nullptr;
    IZKPropertyMapAllocator* mpPropertyMapPool = nullptr;
    IZKUXMLAllocator* mpXMLPool = nullptr;
    ZKUXMLAllocatorSingletonSetter* mpXMLAllocatorSetter = nullptr;
    ZKUGUIDGenerator* mpGUIDGeneratorA = nullptr;
    ZKUGUIDGenerator* mpGUIDGeneratorB = nullptr;
    ZKUGUIDGenerator* mpGUIDGeneratorC = nullptr;
    IZKUMessageHandler* mpMessageManager = nullptr;
    QXMessageRegistrationManager* mpMessageRegistry = nullptr;
    ZKTimeProvider* mpTimeProvider = nullptr;
    ZKUTimekeeper* mpRealTime = nullptr;
    ZKPropertyKeyToTypeMap* mpPropertyKeyToTypeMap = nullptr;
    ZKUCommandRegistry* mpCommandRegistry = nullptr;
    ZKUConsoleInputEventListener* mpConsoleListener = nullptr;
};
