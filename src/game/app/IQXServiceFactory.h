#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"

class IZKActionFactoryManager;
class IZKAResourceSystem;
class IZKComparisonActionContainerBuilderFactory;
class IZKComparisonActionContainerFactory;
class IZKComparisonFactoryManager;
class IZKUPropertyMapCache;
class IZKVariableTableFactory;
class ISALReportWriter;
class JVRAISystemFactory;
class JVRHandFeedingTracker;
class ZKActionMapFactory;
class ISALMemoryAllocator;
class IZKByteSwizzler;
class IZKPropertyMapPredicateFactory;
class IZKSettingManager;
class IZKUGUIDGenerator;
class IZKUTimekeeper;
class IZKUMessageFactory;
class IZKURandom;
class QXLoaderRegistrarXML;
class QXSaverRegistrarXML;
class ZKPropertyMapFactory;
class ZKPropertyMapSaverXML;
class ZKUIMessageTypeIDFinder;
class ZKUXMLPropertyLoaderManager;
class IZKErrorHandler;
class IZKPropertyMapAllocator;
class IZKRMaterialModeManager;
class IZKTimeProvider;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKUXMLAllocator;
class QXMessageRegistrationManager;
class QXStartupArgs;
class QXTimeHandler;
class ZKAGameUserSettings;
class ZKPropertyKeyRegistry;
class ZKUnicodeStringToken;
class ZKRRenderer;
class ZKUTimekeeper;
class ZKUUniqueID;
struct RALSetupInfo;

// The game's factory of services, so that a platform can substitute its own implementations. The
// caller owns what it returns.
class IQXServiceFactory
{
public:
    virtual ~IQXServiceFactory() = default;
    // The game-simulation clock, which stops while the game is paused.
    virtual QXTimeHandler* createGameSimulationTimeHandler(IZKUMessageHandler& bus,
                                                           IZKTimeProvider const& clock,
                                                           unsigned int startTime) = 0;
    // Starts the system layer's input; start becomes the system time in milliseconds.
    virtual void initializeSALServices(unsigned int& start) = 0;
    // Requests a package from the resource system.
    virtual void precacheOrLogIntent(IZKUMessageHandler& bus, ZKUnicodeStringToken const& bundle) = 0;
    // Releases a package requested before.
    virtual void removeResourceBundle(IZKUMessageHandler& bus, ZKUnicodeStringToken const& bundle) = 0;
    // The property-map memory, installed as the map allocator; called before the first map is made.
    virtual IZKPropertyMapAllocator* createPropertyMapPool() = 0;
    // The XML node pools (allocation bucket 69).
    virtual IZKUXMLAllocator* createXMLPool() = 0;
    // The one message bus, installed as the message handler.
    virtual IZKUMessageHandler* createMessageManager() = 0;
    // Every layer's message types registered with the type manager and factory singletons.
    virtual QXMessageRegistrationManager* createMessageRegistry() = 0;
    // The declared type of every library's keys, the game's registered first so that they win.
    virtual ZKPropertyKeyToTypeMap* createPropertyKeyToTypeMap() = 0;
    // The user settings, read with the start-up arguments' tool switch.
    virtual ZKAGameUserSettings* createGameUserSettings(QXStartupArgs const& startupArgs) = 0;
    // The engine's and the game's XML property loaders, registered with loaders.
    virtual QXLoaderRegistrarXML*
    createLoaderRegistrarXML(ZKUXMLPropertyLoaderManager& loaders, IZKUResourceManager& resources,
                             IZKUMessageHandler& bus, IZKUMessageFactory& messages,
                             ZKPropertyMapFactory const& maps, IZKSettingManager& settings,
                             IZKPropertyMapPredicateFactory const& predicates, IZKURandom const& random,
                             IZKUGUIDGenerator& guids, IZKUTimekeeper const& time) = 0;
    // The engine's and the game's XML property savers, registered with saver; while the settings'
    // binary-as-XML switch is off, the basic types' savers then give way to their binary-in-XML
    // forms.
    virtual QXSaverRegistrarXML* createSaverRegistrarXML(ZKPropertyMapSaverXML& saver,
                                                         ZKUIMessageTypeIDFinder& types,
                                                         ZKAGameUserSettings const& settings,
                                                         IZKByteSwizzler const& swizzler) = 0;
    // The keys that only data files declare, added to the map from "Properties/PropertyKeys.xml" out
    // of "PropertyKeys.pkg", which is requested, waited for and released again. Without the file no
    // key is added; null, after the wait's report, when a package could not be read.
    virtual ZKPropertyKeyRegistry* createPropertyRegistry(IZKUMessageHandler& bus,
                                                          IZKAResourceSystem& resources,
                                                          ZKPropertyKeyToTypeMap& keyTypes,
                                                          IZKUResourceManager& resourceManager,
                                                          IZKErrorHandler& errors) = 0;
    // The renderer over the console device; null when it cannot be had.
    virtual ZKRRenderer* createRenderer(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                        ZKUUniqueID& ids, ZKUTimekeeper const& time) = 0;
    // The device set-up from the settings: gamma, the system layer's screen size, anti-aliasing,
    // vsync and the last flag; full-screen display mode clears the extra word and its flag.
    virtual void setRALSetupInfo(ZKAGameUserSettings const& settings, RALSetupInfo& setup) = 0;
    // The renderer's init result (0x8000 without a renderer); after success the screen is cleared.
    // The device ignores the window, so none is passed.
    virtual unsigned int initRenderer(RALSetupInfo& setup, ZKRRenderer* renderer) = 0;
    // Waits for the pre-game content, then loads "Materials/default.zkmat" and installs it as the
    // default material; false, installing nothing, when it does not load.
    virtual bool initDefaultMaterial(IZKUResourceManager& resources, IZKAResourceSystem& resourceSystem) = 0;
    // Registers the renderer's resource types on its device: materials (on the renderer's
    // updateables and the clock given, reporting to errors), effects at quality 2, material
    // translators, and textures, whose file bytes come from the allocator; then installs the
    // default material, reporting when it does not load. Nothing without a renderer.
    virtual void registerRendererResources(IZKUResourceManager& resources, ZKRRenderer* renderer,
                                           IZKRMaterialModeManager& modes, ISALMemoryAllocator& allocator,
                                           IZKAResourceSystem& resourceSystem, ZKUTimekeeper const& time,
                                           IZKErrorHandler& errors) = 0;
    // Makes, sets up and starts the renderer, requests the first loading package, registers the
    // renderer's resource types and installs the default material. result is initRenderer's; the
    // renderer (null when it cannot be had) belongs to the caller either way.
    virtual ZKRRenderer* createAndInitRenderer(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                               ZKUUniqueID& ids, ZKUTimekeeper const& time,
                                               ZKAGameUserSettings const& settings, RALSetupInfo& setup,
                                               ISALMemoryAllocator& allocator, unsigned int& result,
                                               IZKRMaterialModeManager& modes,
                                               IZKAResourceSystem& resourceSystem,
                                               IZKErrorHandler& errors) = 0;

    // The builders of every test-to-action container of the game (the animal AI's).
    virtual IZKComparisonActionContainerBuilderFactory*
    createComparisonActionContainerBuilderFactory(IZKComparisonFactoryManager& comparisons,
                                                  IZKActionFactoryManager& actions,
                                                  IZKErrorHandler& errors) = 0;
    // The maker of the run's one AI system; reports receives the animals' AI state lines.
    virtual JVRAISystemFactory* createAISystem(IZKComparisonActionContainerBuilderFactory& builders,
                                               IZKComparisonActionContainerFactory& containers,
                                               ZKUTimekeeper const& time, IZKUPropertyMapCache& cache,
                                               IZKUGUIDGenerator& guids, ZKActionMapFactory& actionMaps,
                                               IZKErrorHandler& errors, ISALReportWriter& reports) = 0;
    // The animals' variable tables.
    virtual IZKVariableTableFactory* createVariableTableFactory(IZKErrorHandler& errors) = 0;
    // Counts the animals fed by hand, for the rules that test it.
    virtual JVRHandFeedingTracker* createHandFeedingTracker(IZKUMessageHandler& bus) = 0;
};
