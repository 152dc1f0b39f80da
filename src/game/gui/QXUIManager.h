#pragma once
#include "core/console/ZKUIConsoleHandler.h"
#include "core/math/ZKURect.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "core/string/ZKULocale.h"
#include "game/gui/IQXUIManager.h"

#include <vector>

class IRALDevice;
class IZKAGUIInputHandlerFactory;
class IZKAInputHandler;
class IZKGFxRendererCreator;
class IZKGUIManager;
class IZKGUIURLImageLoader;
class IZKUResourceManager;
class IZKUTimekeeper;
class IIALInputState;
class ZKA2DScreenCursorHandler;
class ZKAGUICursorHandler;
class ZKAGUISoundResponder;
class ZKUListener;
class ZKAGameUserSettings;
class ZKAInputMgr;
class ZKAInputModeMgr;
class ZKGUIMouseUpdater;
class ZKPropertyMapFactory;
class ZKUCommandRegistry;
struct RALSetupInfo;

// The game's root of the user interface: the GUI manager with the game's image URL loaders and the
// user's locale, the pointer state that feeds it, one GUI input handler per pointer, the UI console
// command, and the objects updated with the GUI. Every layout is precached at construction.
class QXUIManager final : public IQXUIManager, public IZKUpdateable
{
public:
    static constexpr eAllocBucket kAllocBucketUI = static_cast<eAllocBucket>(64);

    struct Services
    {
        IZKUMessageHandler& handler;
        ZKUCommandRegistry& commands;
        IRALDevice& device;
        RALSetupInfo const& setup;
        IZKUResourceManager& resources;
        ZKPropertyMapFactory const& maps;
        IZKUTimekeeper const& realTime;
        IZKUTimekeeper const& gameTime;
        ZKAGameUserSettings const& userSettings;
        // The game's own image loaders, taken over; types without one show nothing until theirs stands.
        std::vector<IZKGUIURLImageLoader*> imageLoaders;
        // Taken over; may be null: the GUI actions play no sound.
        ZKAGUISoundResponder* guiSounds = nullptr;
        // The game's UI sound responder, taken over; may be null: entities' data then plays no sound.
        ZKUListener* gameSounds = nullptr;
    };
    // The input root's per-player objects the GUI input handlers read, pointerCount of each.
    struct Pointers
    {
        ZKAInputMgr& inputs;
        ZKA2DScreenCursorHandler* const* screenCursors;
        IIALInputState* const* states;
        ZKAInputModeMgr* const* modes;
    };
    // inputHandlers or pointers may be null: no GUI input handler is made. renderer may be null:
    // nothing draws.
    QXUIManager(Services const& services, IZKAGUIInputHandlerFactory* inputHandlers, IZKGFxRendererCreator* renderer,
                int pointerCount, Pointers const* pointers = nullptr);
    ~QXUIManager() override;
    QXUIManager(QXUIManager const&) = delete;
    QXUIManager& operator=(QXUIManager const&) = delete;

    // The GUI manager, then the update receivers in the order they were added.
    void update() override;
    bool isObscuringViewOpen() const override;
    bool hasPreGameLayerRendering() const override;
    void collectPreGameLayerRendering() override;
    void doPreGameLayerRendering() override;
    bool hasPostGameLayerRendering() const override;
    void collectPostGameLayerRendering() override;
    void doPostGameLayerRendering() override;

    // Null only when it could not be made.
    IZKGUIManager* getGUIManager() const { return mpGUIManager; }
    // Kept once.
    void addGUIUpdateReceiver(IZKUpdateable* receiver);
    void removeGUIUpdateReceiver(IZKUpdateable* receiver);
    unsigned long getGUIInputHandlerCount() const { return mInputHandlers.size(); }
    // "GUI layouts: N precached [names]".
    ZKString describe() const;

private:
    void createGUIInputHandlers(IZKAGUIInputHandlerFactory& factory, Pointers const& pointers, unsigned int count);

    ZKAGUISoundResponder* mpGUISounds = nullptr;
    ZKUListener* mpGameSounds = nullptr;
    ZKAInputMgr* mpInputs = nullptr;
    std::vector<IZKAInputHandler*, ZKAllocator<IZKAInputHandler*, kAllocBucketUI>> mInputHandlers;
    std::vector<IZKUpdateable*, ZKAllocator<IZKUpdateable*, kAllocBucketUI>> mUpdateReceivers;
    ZKUIConsoleHandler mConsoleHandler;
    ZKULocale mLocale;
    ZKURect mWindow;
    ZKGUIMouseUpdater* mpPointers = nullptr;
    IZKGUIManager* mpGUIManager = nullptr;
    ZKAGUICursorHandler* mpCursorHandler = nullptr;
};
