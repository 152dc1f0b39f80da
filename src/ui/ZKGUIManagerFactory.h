#pragma once
#include <vector>

class IRALDevice;
class IZKGFxRendererCreator;
class IZKGUIManager;
class IZKGUIURLImageLoader;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKUTimekeeper;
class ZKGUIMouseUpdater;
class ZKPropertyMapFactory;
class ZKULocale;
struct RALSetupInfo;
struct ZKURect;

// Builds the GUI manager from "Config/UI/GUIManagerConfig.xml" with its Flash layout factory,
// which also reads the localized-text and common-resource configurations.
class ZKGUIManagerFactory
{
public:
    struct Services
    {
        IZKUMessageHandler& handler;
        ZKURect const& window;
        IRALDevice& device;
        RALSetupInfo const& setup;
        IZKUResourceManager& resources;
        ZKPropertyMapFactory const& maps;
        ZKGUIMouseUpdater& pointers;
        IZKUTimekeeper const& realTime;
        IZKUTimekeeper const& gameTime;
    };
    // Takes the URL image loaders. renderer may be null: movies then do not draw.
    IZKGUIManager* createGUIManager(Services const& services, std::vector<IZKGUIURLImageLoader*>& urlLoaders,
                                    ZKULocale const& locale, IZKGFxRendererCreator* renderer) const;
};
