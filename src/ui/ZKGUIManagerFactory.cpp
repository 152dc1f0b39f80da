/*
 * Loads three configuration maps, builds the GUI manager on the first, and registers with it a
 * layout factory for the type "flash" that is given all three. The manager has to come first,
 * because the layout factory's services include it.
 */
#include "ui/ZKGUIManagerFactory.h"

#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStringToken.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"
#include "ui/ZKFlashMovieLayoutFactory.h"
#include "ui/ZKGUIManager.h"

IZKGUIManager* ZKGUIManagerFactory::createGUIManager(Services const& services,
                                                     std::vector<IZKGUIURLImageLoader*>& urlLoaders,
                                                     ZKULocale const& locale, IZKGFxRendererCreator* renderer) const
{
    // The three loads differ only in the path: each asks for a property map under
    // kResourceTypePMap.
    auto load = [&services](char16_t const* name)
    { return services.resources.loadTyped<IZKPropertyMap>(ZKUResourceName(name), true, kResourceTypePMap); };
    ZKFlashMovieLayoutFactory::Configs const configs{load(u"Config/UI/GUIManagerConfig.xml"),
                                                     load(u"Config/UI/GUILocalizedTextConfig.xml"),
                                                     load(u"Config/UI/GUICommonResourceConfig.xml")};
    // The manager keeps references to the window, device, resources and pointers passed here, so
    // the objects behind services have to outlive it.
    auto* const manager = new (ZKGUIManager::kAllocBucketUI) ZKGUIManager(
        services.window, services.device, services.handler, services.resources, services.pointers, configs.manager);
    // Tested before *manager is used below; on this return urlLoaders has not been touched.
    if (manager == nullptr)
    {
        return nullptr;
    }
    ZKFlashMovieLayoutFactory::Services const factoryServices{*manager,         services.device,  services.setup,
                                                              services.maps,    services.resources, services.handler,
                                                              services.realTime, services.gameTime};
    manager->addLayoutFactory(ZKStringToken("flash"),
                              new (ZKGUIManager::kAllocBucketUI)
                                  ZKFlashMovieLayoutFactory(factoryServices, configs, locale, urlLoaders, renderer));
    return manager;
}
