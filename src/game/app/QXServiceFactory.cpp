/*
 * Makes services for the service layer, which receives them as raw pointers and deletes them
 * itself. Some methods do more than allocate: the map pool, the message manager and the default
 * material are also installed globally, so they are in use as soon as the method returns. Packages
 * are requested and dropped by messages on the bus, and code that needs their content waits on the
 * resource system after the request. The renderer takes the longest path, from creation through
 * its set-up and first package to the default material.
 */
#include "game/app/QXServiceFactory.h"

#include "ai/JVRAISystemFactory.h"
#include "ai/JVRComparisonActionContainerBuilderFactory.h"
#include "ai/JVRHandFeedingTracker.h"
#include "ai/JVRRegisterPropertyTypes.h"
#include "ai/JVRVariableTableFactory.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUColor.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/platform/SAL.h"
#include "core/xml/ZKUXMLAllocatorSingleton.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/QXStartupArgs.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/registry/QXLoaderRegistrarXML.h"
#include "game/app/registry/QXRegisterPropertyTypes.h"
#include "game/app/registry/QXSaverRegistrarXML.h"
#include "property/convert/ZKPropertyKeyRegistry.h"
#include "property/keys/ZKRegisterPropertyTypes.h"
#include "property/keys/ZKURegisterPropertyTypes.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/xml/ZKBasicTypesSaverRegistrarBinaryAsXML.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRRendererFactory.h"
#include "render/device/IRALDevice.h"
#include "render/device/RALResult.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKRDefaultMaterial.h"
#include "render/material/ZKRMaterialResourceInitializer.h"
#include "render/model/ZKRRegisterPropertyTypes.h"
#include "render/material/ZKRTextureFactory.h"
#include "render/material/ZKRTextureLoader.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKAGameUserSettings.h"

namespace
{
// The error text in registerRendererResources spells this path out again, so the two change
// together.
char16_t const kDefaultMaterial[] = u"Materials/default.zkmat";
}

QXTimeHandler* QXServiceFactory::createGameSimulationTimeHandler(IZKUMessageHandler& bus,
                                                                 IZKTimeProvider const& clock,
                                                                 unsigned int startTime)
{
    return new (kAllocBucketGeneral) QXTimeHandler(bus, clock, startTime);
}

void QXServiceFactory::initializeSALServices(unsigned int& start)
{
    // The system layer's singleton is used without a test and must exist by now. The time is taken
    // before the input starts, so the input's own start-up counts as time passed.
    SAL& sal = *SAL::getInstance();
    start = sal.getCurrentTime();
    sal.initializeInput();
}

void QXServiceFactory::precacheOrLogIntent(IZKUMessageHandler& bus, ZKUnicodeStringToken const& bundle)
{
    // This asks for the package and does not wait for it. Whoever needs the content calls
    // waitUntilPreGameResourcesAreLoaded afterwards.
    bus.dispatchMessage(ZKUnicodeStringTokenMessage(ZKAMsg::AddResourceBundle, bundle));
}

void QXServiceFactory::removeResourceBundle(IZKUMessageHandler& bus, ZKUnicodeStringToken const& bundle)
{
    // Counterpart of the request above, under the same package name. Content still to be read from
    // the package has to be read before this message goes out.
    bus.dispatchMessage(ZKUnicodeStringTokenMessage(ZKAMsg::RemoveResourceBundle, bundle));
}

IZKPropertyMapAllocator* QXServiceFactory::createPropertyMapPool()
{
    auto* pool = new (kAllocBucketGeneral) ZKPooledPropertyMapAllocator<17000>();
    // Installed at once, so maps allocated through the singleton come from this pool from here on.
    // The service layer resets the singleton after it has deleted the pool.
    IZKPropertyMapAllocator::sSingleton = pool;
    return pool;
}

IZKUXMLAllocator* QXServiceFactory::createXMLPool()
{
    // Unlike the map pool, this one is not made current here; the service layer does that with a
    // separate setter object.
    return new (kAllocBucketXML) ZKUXMLPoolAllocator<2000, 32, 4, 32, 1000, 5000>();
}

IZKUMessageHandler* QXServiceFactory::createMessageManager()
{
    auto* bus = new (kAllocBucketGeneral) ZKUMessageManager();
    // The bus becomes the global handler before the caller has it, and the service layer takes it
    // out again before deleting it.
    IZKUMessageHandler::setMessageManager(bus);
    return bus;
}

QXMessageRegistrationManager* QXServiceFactory::createMessageRegistry()
{
    auto* registry = new (kAllocBucketGeneral) QXMessageRegistrationManager();
    // A failed allocation is passed on as null, without registering anything; the caller decides
    // what that means. The same holds for the key map and the user settings below.
    if (registry != nullptr)
    {
        // Fills two singletons at once, the one that knows the message types and the one that
        // makes messages, so both must be reachable when this runs.
        registry->registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                          *ZKUMessageFactory::getMessageFactory());
    }
    return registry;
}

ZKPropertyKeyToTypeMap* QXServiceFactory::createPropertyKeyToTypeMap()
{
    auto* map = new (kAllocBucketGeneral) ZKPropertyKeyToTypeMap();
    if (map != nullptr)
    {
        // First registration wins: the game, then the utility, rendering and engine libraries, then
        // the animal AI. The keys declared by the property-keys file are added after all of them.
        QXRegisterPropertyTypes::registerPropertyTypes(*map);
        ZKURegisterPropertyTypes::registerPropertyTypes(*map);
        ZKRRegisterPropertyTypes::registerPropertyTypes(*map);
        ZKRegisterPropertyTypes::registerPropertyTypes(*map);
        JVRRegisterPropertyTypes::registerPropertyTypes(*map);
    }
    return map;
}

ZKAGameUserSettings* QXServiceFactory::createGameUserSettings(QXStartupArgs const& startupArgs)
{
    // The settings are read with a small pool of their own, before the game's pools exist.
    ZKUXMLPoolAllocator<100, 100, 100, 100, 100, 100> pool;
    // The pool lives on this function's stack and serves only while the configuration is read.
    ZKUXMLAllocatorSingleton::set(&pool);
    auto* settings = new (kAllocBucketGeneral) ZKAGameUserSettings();
    if (settings != nullptr)
    {
        settings->processConfiguration(startupArgs.getToolStartup());
    }
    // Has to happen on each way out of the function: the singleton would otherwise point at a pool
    // that died with the stack frame. The setting stays empty until the service layer installs the
    // game's own XML pool.
    ZKUXMLAllocatorSingleton::clear();
    return settings;
}

QXLoaderRegistrarXML* QXServiceFactory::createLoaderRegistrarXML(
    ZKUXMLPropertyLoaderManager& loaders, IZKUResourceManager& resources, IZKUMessageHandler& bus,
    IZKUMessageFactory& messages, ZKPropertyMapFactory const& maps, IZKSettingManager& settings,
    IZKPropertyMapPredicateFactory const& predicates, IZKURandom const& random, IZKUGUIDGenerator& guids,
    IZKUTimekeeper const& time)
{
    return new (kAllocBucketGeneral)
        QXLoaderRegistrarXML(loaders, resources, bus, messages, maps, settings, predicates, random, guids, time);
}

QXSaverRegistrarXML* QXServiceFactory::createSaverRegistrarXML(ZKPropertyMapSaverXML& saver,
                                                               ZKUIMessageTypeIDFinder& types,
                                                               ZKAGameUserSettings const& settings,
                                                               IZKByteSwizzler const& swizzler)
{
    auto* registrar = new (kAllocBucketGeneral) QXSaverRegistrarXML(saver, types, swizzler);
    // The extra savers are added only when the settings do not ask for binary values as XML, and
    // after the registrar above has registered its own.
    if (registrar != nullptr && !settings.getBinaryAsXML())
    {
        // The braces matter: with round brackets C++ would read this as the declaration of a
        // variable named saver, and nothing would be registered.
        ZKBasicTypesSaverRegistrarBinaryAsXML{saver};
    }
    return registrar;
}

ZKPropertyKeyRegistry* QXServiceFactory::createPropertyRegistry(IZKUMessageHandler& bus,
                                                                IZKAResourceSystem& resources,
                                                                ZKPropertyKeyToTypeMap& keyTypes,
                                                                IZKUResourceManager& resourceManager,
                                                                IZKErrorHandler& errors)
{
    // Owned by this function until it is returned, which is why the failure path below deletes it.
    auto* registry =
        new (kAllocBucketGeneral) ZKPropertyKeyRegistry(resources, keyTypes, resourceManager, errors);
    if (registry == nullptr)
    {
        // Null has two causes here, no memory or an unreadable package, and the caller cannot tell
        // them apart from the pointer.
        return nullptr;
    }
    ZKUnicodeStringToken const package(u"PropertyKeys.pkg");
    precacheOrLogIntent(bus, package);
    // The keys are read while the package's content is held.
    bool const loaded = resources.waitUntilPreGameResourcesAreLoaded();
    // Runs before the result of the wait is looked at, so the package is dropped again in both
    // cases. It must stay between the wait and the removal, the span in which the content is held.
    registry->registerPropertyTypes();
    removeResourceBundle(bus, package);
    if (!loaded)
    {
        // The wait has reported the package that could not be read.
        delete registry;
        return nullptr;
    }
    return registry;
}

ZKRRenderer* QXServiceFactory::createRenderer(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                              ZKUUniqueID& ids, ZKUTimekeeper const& time)
{
    return ZKRRendererFactory::create(bus, resources, ids, time);
}

void QXServiceFactory::setRALSetupInfo(ZKAGameUserSettings const& settings, RALSetupInfo& setup)
{
    // The two extra fields are cleared for window mode 1 alone; in other modes they keep what the
    // caller's structure held. The fields below are overwritten in any mode.
    if (settings.getWindowMode() == 1)
    {
        setup.extra = 0;
        setup.extraFlag = false;
    }
    setup.gamma = settings.getRenderSetupValue();
    setup.width = static_cast<unsigned int>(settings.getScreenWidth());
    setup.height = static_cast<unsigned int>(settings.getScreenHeight());
    setup.antiAliasing = settings.getRenderFlag();
    setup.waitForVsync = settings.getSecondRenderFlag();
    setup.lastFlag = settings.getThirdRenderFlag();
}

unsigned int QXServiceFactory::initRenderer(RALSetupInfo& setup, ZKRRenderer* renderer)
{
    if (renderer == nullptr)
    {
        // Answers for a renderer that was never made. The service layer tests the pointer before
        // this number, so it can report the two failures differently.
        return 0x8000;
    }
    unsigned int const result = renderer->init(nullptr, setup, true);
    // The buffers are cleared only once the renderer has started; after a failure the renderer is
    // left alone and its result is passed on.
    if (result == kRALResultOK)
    {
        renderer->clearBuffers(true, true, false, ZKUColor::kBlue, 1.0f, 0);
    }
    return result;
}

bool QXServiceFactory::initDefaultMaterial(IZKUResourceManager& resources, IZKAResourceSystem& resourceSystem)
{
    // The request for the package went out earlier, in createAndInitRenderer. The result of the
    // wait is not used: whether the material itself loads decides.
    resourceSystem.waitUntilPreGameResourcesAreLoaded();
    ZKURefCountedPtr<IZKRMaterial> const material = resources.loadTyped<IZKRMaterial>(
        ZKUResourceName(kDefaultMaterial), true, IZKRMaterial::getStaticResourceType());
    if (!material)
    {
        return false;
    }
    // Becomes the default for the whole renderer. The local reference ends with this function, and
    // the service layer clears the default first thing in its destructor.
    ZKRDefaultMaterial::set(material.get());
    return true;
}

void QXServiceFactory::registerRendererResources(IZKUResourceManager& resources, ZKRRenderer* renderer,
                                                 IZKRMaterialModeManager& modes,
                                                 ISALMemoryAllocator& allocator,
                                                 IZKAResourceSystem& resourceSystem,
                                                 ZKUTimekeeper const& time, IZKErrorHandler& errors)
{
    // Without a device there is nothing to make textures or materials with, so no type is
    // registered and the default material is not tried either.
    if (renderer == nullptr || renderer->getRALDevice() == nullptr)
    {
        return;
    }
    IRALDevice& device = *renderer->getRALDevice();
    ZKRMaterialResourceInitializer().initializeResourceLoaders(resources, device, eFXQuality{2}, modes, time,
                                                               renderer->getUpdateables(), errors);
    // The loaders for materials and textures must be registered before the default material is
    // loaded below, because that load goes through this same resource manager.
    resources.registerResourceType(IZKRTexture::getStaticResourceType(),
                                   new (kAllocBucketGeneral) ZKRTextureLoader(device, allocator),
                                   new (kAllocBucketGeneral) ZKRTextureFactory(device));
    if (!initDefaultMaterial(resources, resourceSystem))
    {
        // Not fatal: the failure is reported and start-up continues without a default material.
        errors.report("The default material \"Materials/default.zkmat\" could not be loaded.");
    }
}

ZKRRenderer* QXServiceFactory::createAndInitRenderer(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                                     ZKUUniqueID& ids, ZKUTimekeeper const& time,
                                                     ZKAGameUserSettings const& settings, RALSetupInfo& setup,
                                                     ISALMemoryAllocator& allocator, unsigned int& result,
                                                     IZKRMaterialModeManager& modes,
                                                     IZKAResourceSystem& resourceSystem,
                                                     IZKErrorHandler& errors)
{
    ZKRRenderer* const renderer = createRenderer(bus, resources, ids, time);
    // Fills the structure that the next line starts the renderer with, so it cannot move below it.
    // The caller keeps the structure and reads the screen size from it later, even if the renderer
    // failed.
    setRALSetupInfo(settings, setup);
    result = initRenderer(setup, renderer);
    // Requested before the resources are registered, because the last step there waits for it.
    precacheOrLogIntent(bus, ZKUnicodeStringToken(u"Loading2.pkg"));
    registerRendererResources(resources, renderer, modes, allocator, resourceSystem, time, errors);
    // Returned even when it could not start. The caller has to look at the result as well as the
    // pointer, and deletes the renderer in either case.
    return renderer;
}

IZKComparisonActionContainerBuilderFactory* QXServiceFactory::createComparisonActionContainerBuilderFactory(
    IZKComparisonFactoryManager& comparisons, IZKActionFactoryManager& actions, IZKErrorHandler& errors)
{
    return new (kAllocBucketGeneral) JVRComparisonActionContainerBuilderFactory(comparisons, actions, errors);
}

JVRAISystemFactory* QXServiceFactory::createAISystem(IZKComparisonActionContainerBuilderFactory& builders,
                                                     IZKComparisonActionContainerFactory& containers,
                                                     ZKUTimekeeper const& time, IZKUPropertyMapCache& cache,
                                                     IZKUGUIDGenerator& guids, ZKActionMapFactory& actionMaps,
                                                     IZKErrorHandler& errors, ISALReportWriter& reports)
{
    // The service layer uses this factory for a single AI system and deletes it straight away.
    return new (kAllocBucketGeneral)
        JVRAISystemFactory(builders, containers, time, cache, guids, actionMaps, errors, &reports);
}

IZKVariableTableFactory* QXServiceFactory::createVariableTableFactory(IZKErrorHandler& errors)
{
    return new (kAllocBucketGeneral) JVRVariableTableFactory(errors);
}

JVRHandFeedingTracker* QXServiceFactory::createHandFeedingTracker(IZKUMessageHandler& bus)
{
    return new (kAllocBucketGeneral) JVRHandFeedingTracker(bus);
}
