#pragma once
// The main menu's choice of slot 0, as the player's click sends it, for in-process runs of the
// program's services: the opening starts, and the screens ask for the sample exhibit.
#include "console/OS.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXMessageTypes.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

// "ZooSelected" of slot 0 from the main menu.
inline ZKPropertyMapMessage slotZeroChoice()
{
    ZKURefCountedPtr<IZKPropertyMap> const action(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    action->setProperty(kUIActionToken, ZKStringToken("ZooSelected"), kAllocBucketGeneral);
    action->setProperty(kIntValueToken, 0u, kAllocBucketGeneral);
    return ZKPropertyMapMessage(QXMessageTypes::MainMenuGUIAction, action);
}

// Starts the stories of the list (the main menu opens at once) and chooses slot 0.
template <class Services> void startStoriesAndChooseSlotZero(Services& services, char const* list)
{
    services.getStoryManager().initialize(ZKStringToken(list));
    services.getMessageHandler().dispatchMessage(slotZeroChoice());
}

// Chooses slot 0 on the bus's next queue dispatch once the main menu opens, as a click would in a
// running game.
class SlotZeroChooser : public ZKUListener
{
public:
    explicit SlotZeroChooser(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(QXMessageTypes::ActivateMainMenu, this);
    }
    void processMessage(ZKUMessage const&) override { getMessageHandler().enqueueMessage(slotZeroChoice().clone()); }
};

// Runs the program's game for that many frames, slot 0 chosen as a click would once the main menu
// opens, so that the screens ask for the exhibit; what the game returns.
template <class Services> int runGameChoosingSlotZero(Services& services, int frames)
{
    SlotZeroChooser const chooser(services.getMessageHandler());
    OSStandInSetFrameLimit(frames);
    int const code = services.createAndRunGame();
    OSStandInSetFrameLimit(0);
    return code;
}

// What opening the main menu and choosing slot 0 do to the game, without the screens: the index is
// read, and the slot's zoo loads, or a new zoo starts from the starting instances.
template <class Services> void loadSlotZeroZoo(Services& services)
{
    services.getSaveGameSystem().getIndex().load();
    services.getSaveGameSystem().setSaveSlot(0);
    if (services.getSaveGameSystem().slotIsEmpty() || !services.getSaveGameSystem().loadCurrentSlot())
    {
        services.getSettingManager().getInstanceDataManager().loadGameStartingInstancesConfig();
    }
}
