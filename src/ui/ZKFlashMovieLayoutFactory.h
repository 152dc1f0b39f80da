#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "flashkit/GFxLoader.h"
#include "flashkit/GFxRenderConfig.h"
#include "ui/IZKGUILayoutFactory.h"
#include "ui/ZKGameToFlashInterpreter.h"

#include <vector>

class IRALDevice;
class IZKGFxRendererCreator;
class IZKGUIURLImageLoader;
class IZKPropertyVector;
class IZKUResourceManager;
class IZKUTimekeeper;
class ZKFlashLogging;
class ZKFlashToGameInterpreter;
class ZKGFxFileOpener;
class ZKGFxImageCreator;
class ZKGFxImageLoader;
class ZKGFxURLBuilder;
class ZKGUIFlashLocalizer;
class ZKGUIManager;
class ZKPropertyMapFactory;
class ZKULocale;
struct RALSetupInfo;

// The layout factory of type "flash": sets up the kit once for every movie (loader with the engine's
// file opener, image creator and loader, URL builder, log and translator; renderer; fonts of the
// locale from "Config/UI/GUIFontConfig.xml"; the localizer with its string tables; the two
// interpreters) and then makes Flash layouts.
class ZKFlashMovieLayoutFactory : public IZKGUILayoutFactory
{
public:
    // The curve tolerance, in pixels, when the manager configuration names none.
    static constexpr float kDefaultCurvePixelError = 5.0f;

    struct Services
    {
        ZKGUIManager& manager;
        IRALDevice& device;
        RALSetupInfo const& setup;
        ZKPropertyMapFactory const& maps;
        IZKUResourceManager& resources;
        IZKUMessageHandler& handler;
        IZKUTimekeeper const& realTime;
        IZKUTimekeeper const& gameTime;
    };
    struct Configs
    {
        ZKURefCountedPtr<IZKPropertyMap> manager;
        ZKURefCountedPtr<IZKPropertyMap> localizedText;
        ZKURefCountedPtr<IZKPropertyMap> commonResources;
    };
    // Takes the URL image loaders. Without a renderer creator, or when it makes none, movies do
    // not draw.
    ZKFlashMovieLayoutFactory(Services const& services, Configs const& configs, ZKULocale const& locale,
                              std::vector<IZKGUIURLImageLoader*>& urlLoaders, IZKGFxRendererCreator* renderer);
    ~ZKFlashMovieLayoutFactory() override;
    ZKFlashMovieLayoutFactory(ZKFlashMovieLayoutFactory const&) = delete;
    ZKFlashMovieLayoutFactory& operator=(ZKFlashMovieLayoutFactory const&) = delete;

    IZKGUILayout* createLayout(ZKStringToken const& name, ZKURefCountedPtr<IZKPropertyMap> file) override;

    // Widescreen when width / height exceeds 4:3 by more than 0.0055.
    static bool isWidescreen(unsigned int width, unsigned int height);
    // "Normal" 0, "Italic" 1, "Bold" 2, "BoldItalic" 3, anything else 4.
    static unsigned int fontStyle(ZKStringToken const& style);
    GFxLoader& getLoader() { return mLoader; }
    ZKURefCountedPtr<IZKPropertyVector> const& getInitParams() const { return mInitParams; }
    ZKGUIFlashLocalizer& getLocalizer() const { return *mLocalizer; }

private:
    // The renderer, its flags and the manager configuration's "FlashMaxCurvePixelError".
    void setUpRenderer(IZKGFxRendererCreator* renderer, IZKPropertyMap const& settings);
    void setUpFonts(ZKULocale const& locale);

    Services mServices;
    GPtr<ZKFlashToGameInterpreter> mMovieToGame;
    ZKGameToFlashInterpreter mGameToMovie;
    GPtr<ZKGFxImageCreator> mImageCreator;
    GPtr<ZKGFxFileOpener> mFileOpener;
    GPtr<ZKGFxImageLoader> mImageLoader;
    GFxLoader mLoader;
    GPtr<ZKGFxURLBuilder> mURLBuilder;
    GPtr<ZKFlashLogging> mLog;
    GPtr<GFxRenderConfig> mRenderConfig;
    ZKURefCountedPtr<IZKPropertyVector> mInitParams;
    GPtr<ZKGUIFlashLocalizer> mLocalizer;
};
