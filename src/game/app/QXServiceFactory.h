/*
 * Declares the concrete factory behind the interface that the service layer builds the game with.
 * The layer calls it in a fixed order, because the later methods take services that the earlier
 * ones returned. Objects returned by pointer belong to the caller, and null is a possible answer
 * that the caller must handle.
 */
#pragma once
#include "game/app/IQXServiceFactory.h"

class QXServiceFactory : public IQXServiceFactory
{
public:
    QXTimeHandler* createGameSimulationTimeHandler(IZKUMessageHandler& bus, IZKTimeProvider const& clock,
                                                   unsigned int startTime) override;
    /* Writes the start time into its argument; the game later counts from that value. */
    void initializeSALServices(unsigned int& start) override;
    void precacheOrLogIntent(IZKUMessageHandler& bus, ZKUnicodeStringToken const& bundle) override;
    void removeResourceBundle(IZKUMessageHandler& bus, ZKUnicodeStringToken const& bundle) override;
    /* Call once per run: the pool is also installed globally, and a second call would replace it
       while maps of the first are in use. */
    IZKPropertyMapAllocator* createPropertyMapPool() override;
    IZKUXMLAllocator* createXMLPool() override;
    IZKUMessageHandler* createMessageManager() override;
    QXMessageRegistrationManager* createMessageRegistry() override;
    ZKPropertyKeyToTypeMap* createPropertyKeyToTypeMap() override;
    /* Works before the XML pool of the game exists, and must come before it, since it leaves the
       global XML allocator empty. */
    ZKAGameUserSettings* createGameUserSettings(QXStartupArgs const& startupArgs) override;
    QXLoaderRegistrarXML*
    createLoaderRegistrarXML(ZKUXMLPropertyLoaderManager& loaders, IZKUResourceManager& resources,
                             IZKUMessageHandler& bus, IZKUMessageFactory& messages,
                             ZKPropertyMapFactory const& maps, IZKSettingManager& settings,
                             IZKPropertyMapPredicateFactory const& predicates, IZKURandom const& random,
                             IZKUGUIDGenerator& guids, IZKUTimekeeper const& time) override;
    QXSaverRegistrarXML* createSaverRegistrarXML(ZKPropertyMapSaverXML& saver, ZKUIMessageTypeIDFinder& types,
                                                 ZKAGameUserSettings const& settings,
                                                 IZKByteSwizzler const& swizzler) override;
    /* Blocks until the requested package is in or has failed. A null result is an expected outcome
       that the service layer treats as missing content, not as lack of memory. */
    ZKPropertyKeyRegistry* createPropertyRegistry(IZKUMessageHandler& bus, IZKAResourceSystem& resources,
                                                  ZKPropertyKeyToTypeMap& keyTypes,
                                                  IZKUResourceManager& resourceManager,
                                                  IZKErrorHandler& errors) override;
    ZKRRenderer* createRenderer(IZKUMessageHandler& bus, IZKUResourceManager& resources, ZKUUniqueID& ids,
                                ZKUTimekeeper const& time) override;
    /* Changes the given structure in place and does not reset it first, so the caller passes one
       with sensible starting values. */
    void setRALSetupInfo(ZKAGameUserSettings const& settings, RALSetupInfo& setup) override;
    unsigned int initRenderer(RALSetupInfo& setup, ZKRRenderer* renderer) override;
    bool initDefaultMaterial(IZKUResourceManager& resources, IZKAResourceSystem& resourceSystem) override;
    /* Takes a null renderer and then does nothing. */
    void registerRendererResources(IZKUResourceManager& resources, ZKRRenderer* renderer,
                                   IZKRMaterialModeManager& modes, ISALMemoryAllocator& allocator,
                                   IZKAResourceSystem& resourceSystem, ZKUTimekeeper const& time,
                                   IZKErrorHandler& errors) override;
    /* The result code arrives through the reference argument, apart from the returned pointer.
       Success needs both, a pointer that is not null and a result that is no failure. */
    ZKRRenderer* createAndInitRenderer(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                       ZKUUniqueID& ids, ZKUTimekeeper const& time,
                                       ZKAGameUserSettings const& settings, RALSetupInfo& setup,
                                       ISALMemoryAllocator& allocator, unsigned int& result,
                                       IZKRMaterialModeManager& modes, IZKAResourceSystem& resourceSystem,
                                       IZKErrorHandler& errors) override;
    IZKComparisonActionContainerBuilderFactory*
    createComparisonActionContainerBuilderFactory(IZKComparisonFactoryManager& comparisons,
                                                  IZKActionFactoryManager& actions,
                                                  IZKErrorHandler& errors) override;
    JVRAISystemFactory* createAISystem(IZKComparisonActionContainerBuilderFactory& builders,
                                       IZKComparisonActionContainerFactory& containers,
                                       ZKUTimekeeper const& time, IZKUPropertyMapCache& cache,
                                       IZKUGUIDGenerator& guids, ZKActionMapFactory& actionMaps,
                                       IZKErrorHandler& errors, ISALReportWriter& reports) override;
    IZKVariableTableFactory* createVariableTableFactory(IZKErrorHandler& errors) override;
    JVRHandFeedingTracker* createHandFeedingTracker(IZKUMessageHandler& bus) override;
};
