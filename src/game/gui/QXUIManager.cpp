#include "game/gui/QXUIManager.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKIdentifier.h"
#include "game/gui/QXPendingImageUrlLoader.h"
#include "render/device/RALSetupInfo.h"
#include "resource/ZKAGameUserSettings.h"
#include "ui/IZKAGUIInputHandlerFactory.h"
#include "ui/IZKGUILayout.h"
#include "ui/ZKGUIManager.h"
#include "ui/ZKGUIManagerFactory.h"
#include "ui/ZKGUIMouseUpdater.h"

#include <algorithm>

QXUIManager::QXUIManager(Services const& services, IZKAGUIInputHandlerFactory* inputHandlers,
                         IZKGFxRendererCreator* renderer, int pointerCount)
    : mpInputHandlerFactory(inputHandlers), mConsoleHandler(services.handler, services.commands),
      mLocale(services.userSettings.getLocale().getToken().getStr().c_str()),
      mWindow{0, 0, static_cast<int>(services.setup.width), static_cast<int>(services.setup.height)}
{
    unsigned int const pointers = pointerCount > 0 ? static_cast<unsigned int>(pointerCount) : 0;
    mpPointers = new (kAllocBucketUI) ZKGUIMouseUpdater(pointers);
    std::vector<IZKGUIURLImageLoader*> urlLoaders = services.imageLoaders;
    for (char const* type : {"thumbnail", "photo", "editor"})
    {
        if (auto* const loader = new (kAllocBucketUI) QXPendingImageUrlLoader(type))
        {
            urlLoaders.push_back(loader);
        }
    }
    if (mpPointers == nullptr)
    {
        return;
    }
    ZKGUIManagerFactory::Services const managerServices{services.handler,  mWindow,          services.device,
                                                        services.setup,    services.resources, services.maps,
                                                        *mpPointers,       services.realTime, services.gameTime};
    mpGUIManager = ZKGUIManagerFactory().createGUIManager(managerServices, urlLoaders, mLocale, renderer);
    for (IZKGUIURLImageLoader* left : urlLoaders)
    {
        delete left;
    }
    if (mpGUIManager == nullptr)
    {
        return;
    }
    for (unsigned int player = 0; mpInputHandlerFactory != nullptr && player < pointers; ++player)
    {
        if (IZKAInputHandler* const handler =
                mpInputHandlerFactory->createGUIInputHandler(*mpGUIManager, *mpPointers, static_cast<int>(player)))
        {
            mInputHandlers.push_back(handler);
        }
    }
    mpGUIManager->precacheAllLayoutData();
}

QXUIManager::~QXUIManager()
{
    for (IZKAInputHandler* handler : mInputHandlers)
    {
        mpInputHandlerFactory->destroyGUIInputHandler(handler);
    }
    delete mpGUIManager;
    delete mpPointers;
}

void QXUIManager::update()
{
    if (mpGUIManager != nullptr)
    {
        mpGUIManager->update();
    }
    for (IZKUpdateable* receiver : mUpdateReceivers)
    {
        receiver->update();
    }
}

bool QXUIManager::isObscuringViewOpen() const
{
    return mpGUIManager != nullptr && mpGUIManager->isObscuringViewOpen();
}

bool QXUIManager::hasPreGameLayerRendering() const
{
    return mpGUIManager != nullptr && mpGUIManager->hasPreGameLayerRendering();
}

void QXUIManager::collectPreGameLayerRendering()
{
    if (mpGUIManager != nullptr)
    {
        mpGUIManager->collectPreGameLayerRendering();
    }
}

void QXUIManager::doPreGameLayerRendering()
{
    if (mpGUIManager != nullptr)
    {
        mpGUIManager->doPreGameLayerRendering();
    }
}

bool QXUIManager::hasPostGameLayerRendering() const
{
    return mpGUIManager != nullptr && mpGUIManager->hasPostGameLayerRendering();
}

void QXUIManager::collectPostGameLayerRendering()
{
    if (mpGUIManager != nullptr)
    {
        mpGUIManager->collectPostGameLayerRendering();
    }
}

void QXUIManager::doPostGameLayerRendering()
{
    if (mpGUIManager != nullptr)
    {
        mpGUIManager->doPostGameLayerRendering();
    }
}

void QXUIManager::addGUIUpdateReceiver(IZKUpdateable* receiver)
{
    if (std::find(mUpdateReceivers.begin(), mUpdateReceivers.end(), receiver) == mUpdateReceivers.end())
    {
        mUpdateReceivers.push_back(receiver);
    }
}

void QXUIManager::removeGUIUpdateReceiver(IZKUpdateable* receiver)
{
    auto const found = std::find(mUpdateReceivers.begin(), mUpdateReceivers.end(), receiver);
    if (found != mUpdateReceivers.end())
    {
        mUpdateReceivers.erase(found);
    }
}

ZKString QXUIManager::describe() const
{
    auto const* const manager = dynamic_cast<ZKGUIManager const*>(mpGUIManager);
    ZKString names;
    unsigned long count = 0;
    if (manager != nullptr)
    {
        for (IZKGUILayout const* layout : manager->getLayouts())
        {
            names.append(count++ == 0 ? "" : ", ");
            names.append(layout->getName().getStr().c_str());
        }
    }
    ZKString line;
    line.printf("GUI layouts: %lu precached [%s]", count, names.c_str());
    return line;
}
