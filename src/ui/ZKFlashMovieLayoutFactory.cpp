/*
 * Builds the Flash environment shared by the layouts it makes, then creates layouts from property
 * maps. The constructor makes the helper objects, registers them with mLoader, and then sets up
 * renderer, fonts and string tables, in an order that matters because later steps use earlier
 * ones. createLayout() passes the same loader, interpreter and start arguments to each layout,
 * while the render configuration serves as a template that the layout copies.
 */
#include "ui/ZKFlashMovieLayoutFactory.h"

#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKULocale.h"
#include "flashkit/GFxFontLib.h"
#include "flashkit/GFxFontMap.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/device/RALSetupInfo.h"
#include "resource/IZKUResourceManager.h"
#include "ui/IZKGFxRendererCreator.h"
#include "ui/ZKFlashLogging.h"
#include "ui/ZKFlashMovieLayout.h"
#include "ui/ZKFlashToGameInterpreter.h"
#include "ui/ZKGFxFileOpener.h"
#include "ui/ZKGFxImageCreator.h"
#include "ui/ZKGFxImageLoader.h"
#include "ui/ZKGFxURLBuilder.h"
#include "ui/ZKGUIFlashLocalizer.h"
#include "ui/ZKGUIManager.h"
#include "ui/ZKUILocalizerInitializer.h"

ZKFlashMovieLayoutFactory::ZKFlashMovieLayoutFactory(Services const& services, Configs const& configs,
                                                     ZKULocale const& locale,
                                                     std::vector<IZKGUIURLImageLoader*>& urlLoaders,
                                                     IZKGFxRendererCreator* renderer)
    : mServices(services),
      mMovieToGame(GPtr<ZKFlashToGameInterpreter>::Adopt(
          new ZKFlashToGameInterpreter(services.manager, services.handler))),
      mGameToMovie(services.handler, services.manager)
{
    // An empty map stands in for a missing manager configuration, so the helpers below can take
    // *settings without a null test and the lookups fall back to their defaults.
    ZKURefCountedPtr<IZKPropertyMap> const settings =
        configs.manager ? configs.manager
                        : ZKURefCountedPtr<IZKPropertyMap>(services.maps.createPropertyMap(ZKGUIManager::kAllocBucketUI));
    // The image creator must exist before the file opener, which takes a reference to it.
    mImageCreator = GPtr<ZKGFxImageCreator>::Adopt(new ZKGFxImageCreator(services.resources, services.device, *settings));
    mFileOpener = GPtr<ZKGFxFileOpener>::Adopt(new ZKGFxFileOpener(services.resources, *settings, *mImageCreator));
    mImageLoader = GPtr<ZKGFxImageLoader>::Adopt(new ZKGFxImageLoader);
    mURLBuilder = GPtr<ZKGFxURLBuilder>::Adopt(new ZKGFxURLBuilder(*settings, configs.commonResources));
    mLog = GPtr<ZKFlashLogging>::Adopt(new ZKFlashLogging);
    mRenderConfig = GPtr<GFxRenderConfig>::Adopt(new GFxRenderConfig);

    // These are the arguments of the movie's "initialize" call and are read by position:
    // widescreen, width, height. A 1280 x 720 setup gives true, 1280, 720. The layouts share this
    // one vector, so a change to it would show in all of them.
    mInitParams = ZKURefCountedPtr<IZKPropertyVector>(new (ZKGUIManager::kAllocBucketUI) ZKPropertyVector(3));
    unsigned int const width = services.setup.width;
    unsigned int const height = services.setup.height;
    mInitParams->addProperty(kPropertyType_bool, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                     ZKGUIManager::kAllocBucketUI, isWidescreen(width, height)));
    mInitParams->addProperty(kPropertyType_UnsignedInt,
                             ZKPropertyValueFactory::private_create_calledFromMacro(ZKGUIManager::kAllocBucketUI, width));
    mInitParams->addProperty(kPropertyType_UnsignedInt,
                             ZKPropertyValueFactory::private_create_calledFromMacro(ZKGUIManager::kAllocBucketUI, height));

    mLocalizer = GPtr<ZKGUIFlashLocalizer>::Adopt(
        new ZKGUIFlashLocalizer(services.handler, services.resources, locale, configs.localizedText));
    for (IZKGUIURLImageLoader* loader : urlLoaders)
    {
        mImageLoader->addUrlImageLoader(loader);
    }
    // The loaders now belong to mImageLoader; emptying the caller's list keeps it from holding on
    // to them.
    urlLoaders.clear();
    services.manager.setLocalizedStringManager(mLocalizer.GetPtr());
    mLoader.SetState(GFxState::State_FileOpener, mFileOpener.GetPtr());
    mLoader.SetState(GFxState::State_ImageCreator, mImageCreator.GetPtr());
    mLoader.SetState(GFxState::State_ImageLoader, mImageLoader.GetPtr());
    mLoader.SetState(GFxState::State_Log, mLog.GetPtr());
    mLoader.SetState(GFxState::State_Translator, mLocalizer.GetPtr());
    mLoader.SetState(GFxState::State_URLBuilder, mURLBuilder.GetPtr());
    // The loader states above have to be in place by now, since setUpFonts() already loads glyph
    // files through mLoader.
    setUpRenderer(renderer, *settings);
    setUpFonts(locale);
    ZKUILocalizerInitializer(*mLocalizer).addStringTables(configs.localizedText);
}

ZKFlashMovieLayoutFactory::~ZKFlashMovieLayoutFactory()
{
    // This clears the renderer in the shared configuration alone. A layout's own configuration
    // received the renderer when the layout was built and is not changed here.
    mRenderConfig->SetRenderer(nullptr);
}

bool ZKFlashMovieLayoutFactory::isWidescreen(unsigned int width, unsigned int height)
{
    // A height of zero answers false before the division. The margin absorbs small deviations from
    // 4:3: 642 x 480 is 1.3375, about 0.0042 above, and is not widescreen; 643 x 480 is about
    // 0.0062 above and is. Narrower shapes such as 1280 x 1024 give a negative difference.
    return height != 0 && static_cast<float>(width) / static_cast<float>(height) - 1.3333334f > 0.0055f;
}

unsigned int ZKFlashMovieLayoutFactory::fontStyle(ZKStringToken const& style)
{
    // The position in this table is the returned value, which setUpFonts() passes to MapFont() as
    // the style, so the order must not change.
    static char const* const kStyles[] = {"Normal", "Italic", "Bold", "BoldItalic"};
    for (unsigned int i = 0; i < 4; ++i)
    {
        if (style.getStr() == kStyles[i])
        {
            return i;
        }
    }
    return 4;
}

void ZKFlashMovieLayoutFactory::setUpRenderer(IZKGFxRendererCreator* renderer, IZKPropertyMap const& settings)
{
    GPtr<GRenderer> const made = renderer != nullptr ? renderer->createRenderer() : GPtr<GRenderer>();
    // Without a renderer the configuration is not registered with the loader and the curve
    // tolerance setting is not read. Layouts can still be made; they copy a configuration that has
    // no renderer.
    if (!made)
    {
        return;
    }
    mRenderConfig->SetRenderer(made.GetPtr());
    mRenderConfig->SetRenderFlags(1);
    // A missing or NaN setting gives 5 pixels. Unlike in a layout's own data, 0 does not mean
    // "keep the default" here: it is raised to the minimum of 0.000001.
    mRenderConfig->SetMaxCurvePixelError(ZKFlashMovieLayout::clampCurvePixelError(
        settings.getFloat(kFlashMaxCurvePixelErrorToken, kDefaultCurvePixelError), kDefaultCurvePixelError));
    mLoader.SetState(GFxState::State_RenderConfig, mRenderConfig.GetPtr());
}

void ZKFlashMovieLayoutFactory::setUpFonts(ZKULocale const& locale)
{
    ZKURefCountedPtr<IZKPropertyMap> const config = mServices.resources.loadTyped<IZKPropertyMap>(
        ZKUResourceName(u"Config/UI/GUIFontConfig.xml"), true, kResourceTypePMap);
    // The fonts are looked up under the locale's name. A missing file, locale or font map ends the
    // setup, and the glyph files of that locale are then not loaded either.
    ZKURefCountedPtr<IZKPropertyMap> const forLocale =
        config ? config->getPropertyMap(ZKPropertyKey(ZKStringToken(locale.getName().c_str())), nullptr) : nullptr;
    ZKURefCountedPtr<IZKPropertyVector> const fonts =
        forLocale ? forLocale->getPropertyVector(kGUIFontMapToken, nullptr) : nullptr;
    if (!fonts || fonts->size() == 0)
    {
        return;
    }
    GPtr<GFxFontMap> const fontMap = GPtr<GFxFontMap>::Adopt(new GFxFontMap);
    for (PropertyTypeValuePair const& element : *fonts)
    {
        auto const* const entry =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (entry == nullptr || !*entry)
        {
            continue;
        }
        ZKString id;
        id.convert((*entry)->getUnicodeString(kGUIFontIDToken, ZKUnicodeString()).c_str());
        ZKString name;
        name.convert((*entry)->getUnicodeString(kGUIFontNameToken, ZKUnicodeString()).c_str());
        fontMap->MapFont(id.c_str(), name.c_str(),
                         fontStyle((*entry)->getStringToken(kGUIFontTypeStyleToken, ZKStringToken())), 1.0f);
        // Set inside the loop so that the loader gets the map once a usable entry has been added.
        // Later passes set the same object again, and a list with no usable entry leaves the
        // loader without a font map.
        mLoader.SetState(GFxState::State_FontMap, fontMap.GetPtr());
    }
    ZKURefCountedPtr<IZKPropertyVector> const glyphs = forLocale->getPropertyVector(kGUIFontGlyphFilesToken, nullptr);
    if (!glyphs || glyphs->size() == 0)
    {
        return;
    }
    GPtr<GFxFontLib> const library = GPtr<GFxFontLib>::Adopt(new GFxFontLib);
    // The library is registered while still empty and filled below through the same object.
    mLoader.SetState(GFxState::State_FontLib, library.GetPtr());
    for (PropertyTypeValuePair const& element : *glyphs)
    {
        ZKString file;
        // A glyph file name may be stored as a narrow or a wide string; the wide form is converted
        // because CreateMovie() is given narrow text.
        if (ZKString const* const narrow = element.value != nullptr ? element.value->tryGet<ZKString>() : nullptr)
        {
            file = *narrow;
        }
        else if (ZKUnicodeString const* const wide =
                     element.value != nullptr ? element.value->tryGet<ZKUnicodeString>() : nullptr)
        {
            file.convert(wide->c_str());
        }
        // A file that does not load is skipped, and the remaining ones still add their fonts.
        if (GPtr<GFxMovieDef> const definition = mLoader.CreateMovie(file.c_str(), 0))
        {
            library->AddFontsFrom(definition.GetPtr(), true);
        }
    }
}

IZKGUILayout* ZKFlashMovieLayoutFactory::createLayout(ZKStringToken const& name, ZKURefCountedPtr<IZKPropertyMap> file)
{
    auto* const layout = new (ZKGUIManager::kAllocBucketUI)
        ZKFlashMovieLayout(name, mServices.maps, mServices.handler, mServices.manager, mServices.gameTime,
                           *mMovieToGame, mLoader, *mRenderConfig, mInitParams);
    if (layout == nullptr)
    {
        return nullptr;
    }
    // On failure the half-built layout is deleted here and the caller gets null; on success the
    // caller receives the pointer.
    if (!layout->loadFromPropertyMap(file, mServices.manager, mServices.resources))
    {
        delete layout;
        return nullptr;
    }
    // The choice of clock is known only after loadFromPropertyMap() has read it, so the layout
    // starts on game time. The switch has to precede the loading of the movie: loadMovie() passes
    // the clock to ZKFlashMovieData, which keeps a reference, so a later setTimekeeper() would not
    // reach an existing movie.
    if (layout->usesRealTime())
    {
        layout->setTimekeeper(mServices.realTime);
    }
    return layout;
}
