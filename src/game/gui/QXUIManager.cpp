/*
 * Builds, updates and tears down the game's user interface around one GUI manager. The constructor
 * works in steps that depend on each other: pointer state, image loaders, GUI manager, cursor
 * handler, input handlers, then precaching. It stops early when the pointer state or the GUI
 * manager cannot be made, so the methods that forward to the manager check it for null first. The
 * destructor takes the parts down in reverse, because later ones were given references to earlier
 * ones.
 */
#include "game/gui/QXUIManager.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "game/gui/QXPendingImageUrlLoader.h"
#include "render/device/RALSetupInfo.h"
#include "resource/ZKAGameUserSettings.h"
#include "sound/ZKAGUISoundResponder.h"
#include "ui/IZKAGUIInputHandlerFactory.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKAInputMgr.h"
#include "ui/IZKGUILayout.h"
#include "ui/ZKAGUICursorHandler.h"
#include "ui/ZKGUIManager.h"
#include "ui/ZKGUIManagerFactory.h"
#include "ui/ZKGUIMouseUpdater.h"

#include <algorithm>

QXUIManager::QXUIManager(Services const& services, IZKAGUIInputHandlerFactory* inputHandlers,
                         IZKGFxRendererCreator* renderer, int pointerCount, Pointers const* pointers)
    : mpGUISounds(services.guiSounds), mpGameSounds(services.gameSounds), mConsoleHandler(services.handler, services.commands),
      mLocale(services.userSettings.getLocale().getToken().getStr().c_str()),
      mWindow{0, 0, static_cast<int>(services.setup.width), static_cast<int>(services.setup.height)}
{
    // A negative count becomes 0; cast directly, -1 would turn into 4294967295 pointers.
    unsigned int const count = pointerCount > 0 ? static_cast<unsigned int>(pointerCount) : 0;
    mpPointers = new (kAllocBucketUI) ZKGUIMouseUpdater(count);
    // A copy, since the services are const and the placeholder loaders are appended after the
    // game's own.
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
    // Loaders still in the list after the call were not taken by the GUI manager, so they are
    // deleted here.
    for (IZKGUIURLImageLoader* left : urlLoaders)
    {
        delete left;
    }
    if (mpGUIManager == nullptr)
    {
        return;
    }
    mpCursorHandler = new (static_cast<eAllocBucket>(4))
        ZKAGUICursorHandler(services.handler, *mpGUIManager, static_cast<int>(count));
    // All three are dereferenced for the handlers, so without any one of them the GUI runs without
    // input handlers.
    if (inputHandlers != nullptr && pointers != nullptr && mpCursorHandler != nullptr)
    {
        createGUIInputHandlers(*inputHandlers, *pointers, count);
    }
    mpGUIManager->precacheAllLayoutData();
}

// Each handler goes live with the input manager's next update, in every mode.
void QXUIManager::createGUIInputHandlers(IZKAGUIInputHandlerFactory& factory, Pointers const& pointers,
                                         unsigned int count)
{
    // Kept for the destructor, which takes the handlers out of this manager again; the input
    // manager must therefore outlive this object.
    mpInputs = &pointers.inputs;
    // Each pointer array must hold at least count entries. A player for whom the factory returns
    // null is skipped, so a position in mInputHandlers need not equal the player number.
    for (unsigned int player = 0; player < count; ++player)
    {
        if (IZKAInputHandler* const handler =
                factory.create(*mpGUIManager, *mpPointers, *mpCursorHandler, *pointers.screenCursors[player],
                               *pointers.states[player], player, *pointers.modes[player]))
        {
            mInputHandlers.push_back(handler);
            mpInputs->addInputHandler(handler);
        }
    }
}

QXUIManager::~QXUIManager()
{
    delete mpGameSounds;
    delete mpGUISounds;
    // Each handler leaves the input manager before it is deleted, so no dangling pointer stays
    // there. mpInputs is set whenever this list has entries. The handlers go before the cursor
    // handler, GUI manager and pointers they were created with.
    for (IZKAInputHandler* handler : mInputHandlers)
    {
        mpInputs->removeInputHandler(handler);
        delete handler;
    }
    delete mpCursorHandler;
    delete mpGUIManager;
    delete mpPointers;
}

void QXUIManager::update()
{
    if (mpGUIManager != nullptr)
    {
        mpGUIManager->update();
    }
    // Receivers are updated even without a GUI manager. They must not add or remove receivers from
    // their update(), as changing the vector would invalidate this loop.
    for (IZKUpdateable* receiver : mUpdateReceivers)
    {
        receiver->update();
    }
}

bool QXUIManager::isObscuringViewOpen() const
{
    // Without a GUI manager nothing counts as covering the view; the layer queries below likewise
    // answer false, and the collect and draw calls do nothing.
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
    // The check keeps a receiver from being updated twice per call. Receivers are not owned, must
    // not be null, and have to be removed before they are destroyed.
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
        // One erase is enough because each receiver is held once, and it keeps the order of the
        // others. An unknown receiver is ignored.
        mUpdateReceivers.erase(found);
    }
}

ZKString QXUIManager::describe() const
{
    // The layout list is read from the concrete class. The cast gives null for a null manager as
    // well as for another type, and the line then reads "GUI layouts: 0 precached []".
    auto const* const manager = dynamic_cast<ZKGUIManager const*>(mpGUIManager);
    ZKString names;
    unsigned long count = 0;
    if (manager != nullptr)
    {
        for (IZKGUILayout const* layout : manager->getLayouts())
        {
            // The separator goes before each name but the first, so two layouts A and B give "A,
            // B" and a count of 2.
            names.append(count++ == 0 ? "" : ", ");
            names.append(layout->getName().getStr().c_str());
        }
    }
    ZKString line;
    line.printf("GUI layouts: %lu precached [%s]", count, names.c_str());
    return line;
}
