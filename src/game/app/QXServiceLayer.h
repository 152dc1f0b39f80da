#pragma once
#include "core/math/ZKDefaultErrorHandler.h"
#include "game/app/QXResourceRegistrar.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/ZKPropertyValue.h"

class IQXAutomationSystem;
class IQXServiceFactory;
class IZKAResourceSystem;
class ISALReportWriter;
class IZKFactoryFactory;
class IZKPropertyMapAllocator;
class IZKUMessageHandler;
class IZKUXMLAllocator;
class QXGame;
class QXMessageRegistrationManager;
class QXStartupArgs;
class QXTimeHandler;
class WiiOpticalDisc;
class ZKAGameUserSettings;
class ZKADelayTimer;
class ZKADelayTimerMessageHandler;
class ZKAResourceSystemFactory;
class ZKComparisonFactoryManager;
class ZKPropertyKeyRegistry;
class ZKPropertyMapFactory;
class ZKPropertyMapPredicateFactory;
class ZKTimeFormatter;
class ZKTimeProvider;
class ZKUCommandRegistry;
class ZKUConsoleInputEventListener;
class ZKUGUIDGenerator;
class ZKUTimekeeper;
class ZKURandom;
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

    // Builds the game and runs it; returns 0 when the game ends.
    int createAndRunGame();

    IZKUMessageHandler& getMessageHandler() const { return *mpMessageManager; }
    ZKUTimekeeper& getRealTime() const { return *mpRealTime; }
    QXTimeHandler& getGameTime() const { return *mpGameTime; }
    ZKAGameUserSettings const& getUserSettings() const { return *mpUserSettings; }
    // Null until createAndRunGame.
    QXGame* getGame() const { return mpGame; }
    ZKPropertyKeyToTypeMap const& getPropertyKeyToTypeMap() const { return *mpPropertyKeyToTypeMap; }
    IZKAResourceSystem& getResourceSystem() const { return *mpResourceSystem; }
    ZKComparisonFactoryManager& getComparisonFactories() const { return *mpComparisonFactories; }

private:
    void createGame();
    // Waits for the content requested so far; false, with the resource system's report, when a
    // package could not be read.
    bool waitForContent();

    IZKFactoryFactory& mFactoryFactory;
    QXStartupArgs& mStartupArgs;
    ISALReportWriter& mReportWriter;
    IQXServiceFactory& mServiceFactory;
    // The time the system services started, in milliseconds; the autoplay limit counts from it.
    unsigned int mStartTime = 0;

    ZKServiceProvider* mpServiceProvider = nullptr;
    WiiOpticalDisc* mpOpticalDisc = nullptr;
    ZKAGameUserSettings* mpUserSettings = nullptr;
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
    QXTimeHandler* mpGameTime = nullptr;
    ZKUTimekeeper* mpRealTime = nullptr;
    ZKTimeFormatter* mpTimeFormatter = nullptr;
    ZKPropertyKeyToTypeMap* mpPropertyKeyToTypeMap = nullptr;
    ZKURandom* mpRandom = nullptr;
    ZKPropertyMapPredicateFactory* mpPredicateFactory = nullptr;
    // Data errors of the loaders have nowhere to go yet.
    ZKDefaultErrorHandler mErrors;
    // Registers the resource types, so it outlives the resource system.
    QXResourceRegistrar mResourceRegistrar;
    ZKAResourceSystemFactory* mpResourceSystemFactory = nullptr;
    IZKAResourceSystem* mpResourceSystem = nullptr;
    ZKComparisonFactoryManager* mpComparisonFactories = nullptr;
    ZKPropertyMapFactory* mpPropertyMapFactory = nullptr;
    ZKUCommandRegistry* mpCommandRegistry = nullptr;
    ZKUConsoleInputEventListener* mpConsoleListener = nullptr;
    ZKADelayTimer* mpDelayTimer = nullptr;
    ZKADelayTimerMessageHandler* mpDelayTimerHandler = nullptr;
    ZKPropertyKeyRegistry* mpPropertyRegistry = nullptr;
    IQXAutomationSystem* mpAutomationSystem = nullptr;
    QXGame* mpGame = nullptr;
};
