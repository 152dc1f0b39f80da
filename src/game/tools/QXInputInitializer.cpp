#include "game/tools/QXInputInitializer.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUKeyToMessageMap.h"
#include "core/string/ZKString.h"
#include "core/message/ZKUKeyToMessageMapXMLLoader.h"
#include "core/platform/IIALInputState.h"
#include "core/platform/IIALScreenCoordsModifier.h"
#include "core/platform/ISALReportWriter.h"
#include "core/platform/PAL.h"
#include "core/platform/SAL.h"
#include "core/string/ZKUnicodeString.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKAHotkeyInputHandlerFactory.h"
#include "input/ZKAInputMgr.h"
#include "input/ZKAInputStateFiller.h"
#include "input/ZKAInputStateFillerNull.h"
#include "input/ZKAWindow.h"
#include "input/ZKPointerFreezer.h"
#include "input/ZKPointerInterpreter.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>
#include <string>

QXInputInitializer::QXInputInitializer(Services const& services)
    : ZKUListener(services.bus), mPlayers(std::max(services.players, 0)),
      mpInputMgr(new (kAllocBucket) ZKAInputMgr()), mResources(services.resources),
      mMessageFactory(services.messageFactory), mSimulationTime(services.simulationTime), mReport(services.report)
{
    services.bus.subscribeToMessage(ZKAMsg::SettingActivated, this);
    createPlayerInputSets(services.window, services.setupInfo, services.guids, services.automate);
    SAL& sal = *SAL::getInstance();
    sal.initializeGamePad(services.window.getPlatformWindow(), mInputStates, mInputEventListeners);
    sal.setGamePadPollingEnabled(true);
    createHotkeyHandlers(services.bus);
    if (!mInputEventListeners.empty())
    {
        PAL::setInputEventReporter(*mInputEventListeners.front());
    }
    bindToolCommands();
}

QXInputInitializer::~QXInputInitializer()
{
    PAL::clearInputEventReporter();
    delete mpInputMgr;
    deleteAll(mAllHandlers);
    deleteAll(mKeyMaps);
    SAL& sal = *SAL::getInstance();
    sal.setGamePadPollingEnabled(false);
    sal.shutdownGamePad();
    deleteAll(mPointerFreezers);
    deleteAll(mInputEventListeners);
    deleteAll(mPointerInterpreters);
    deleteAll(mInputStates);
    delete mpScreenCoordsModifier;
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SettingActivated, this);
}

template <class T> void QXInputInitializer::deleteAll(List<T>& list)
{
    for (T* object : list)
    {
        delete object;
    }
    list.clear();
}

char const* QXInputInitializer::getWaitingNames()
{
    return "input modes and their tools, cursors, cursor pickers, rumble, input configuration, "
           "in-world and intro-movie hotkeys, exit button";
}

void QXInputInitializer::createPlayerInputSets(ZKAWindow& window, RALSetupInfo const& setupInfo,
                                               IZKUGUIDGenerator& guids, bool automate)
{
    mpScreenCoordsModifier = window.getPlatformWindow() != nullptr
                                 ? SAL::getInstance()->createScreenCoordsModifier(*window.getPlatformWindow())
                                 : nullptr;
    IIALScreenCoordsModifier const& modifier =
        mpScreenCoordsModifier != nullptr ? *mpScreenCoordsModifier : mUnclamped;
    mInputStates.reserve(mPlayers);
    mInputEventListeners.reserve(mPlayers);
    mPointerInterpreters.reserve(mPlayers);
    for (int player = 0; player < mPlayers; ++player)
    {
        mPlayerGUIDs.push_back(guids.generateID());
        IIALInputState* const state = mInputStateFactory.createInputState();
        mInputStates.push_back(state);
        auto* const interpreter = new (kAllocBucket) ZKPointerInterpreter(window, *state, setupInfo, modifier);
        mPointerInterpreters.push_back(interpreter);
        mPointerFreezers.push_back(new (kAllocBucket) ZKPointerFreezer(*interpreter, *state));
        if (automate)
        {
            mInputEventListeners.push_back(new (kAllocBucket) ZKAInputStateFillerNull());
        }
        else
        {
            mInputEventListeners.push_back(
                new (kAllocBucket) ZKAInputStateFiller(*state, *interpreter, getMessageHandler()));
        }
    }
}

ZKUKeyToMessageMap* QXInputInitializer::createMessageMap(char16_t const* file)
{
    auto* const map = new (kAllocBucket) ZKUKeyToMessageMap();
    mKeyMaps.push_back(map);
    if (!ZKUKeyToMessageMapXMLLoader(mResources, mMessageFactory).fillKeyMap(*map, ZKUResourceName(file)))
    {
        ZKString name;
        name.convert(file);
        ZKString line;
        line.printf("Hotkey file %s is missing: it gives no hotkeys.", name.c_str());
        mReport.addReportLine(line.c_str());
    }
    return map;
}

void QXInputInitializer::createHotkeyHandlers(IZKUMessageHandler& bus)
{
    ZKAHotkeyInputHandlerFactory const factory;
    ZKUKeyToMessageMap const& global = *createMessageMap(u"ui/hotkeys/global.xml");
    // Loaded now; their handlers join the input modes once the mode managers stand.
    createMessageMap(u"ui/hotkeys/inworld.xml");
    createMessageMap(u"ui/hotkeys/intromovies.xml");
    for (IIALInputState* state : mInputStates)
    {
        IZKAInputHandler* const handler = factory.create(global, bus, *state);
        mAllHandlers.push_back(handler);
        mpInputMgr->addInputHandler(handler);
    }
}

void QXInputInitializer::adoptHandler(IZKAInputHandler* handler)
{
    if (handler != nullptr)
    {
        mAllHandlers.push_back(handler);
        mpInputMgr->addInputHandler(handler);
    }
}

void QXInputInitializer::bindToolCommands()
{
    mCommandInterpreter.addCommandTrigger(kCommandPrimary, static_cast<IALButton>(256));
    mCommandInterpreter.addCommandTrigger(kCommandPrimary, IALButton::Wii_A);
    mCommandInterpreter.addCommandTrigger(kCommandSecondary, static_cast<IALButton>(258));
    mCommandInterpreter.addCommandTrigger(kCommandSecondary, IALButton::Wii_B);
}

void QXInputInitializer::update()
{
    std::for_each(mPointerInterpreters.begin(), mPointerInterpreters.end(),
                  [](ZKPointerInterpreter* interpreter) { interpreter->update(); });
    mpInputMgr->update();
    for (IIALInputState* state : mInputStates)
    {
        state->update(mSimulationTime.getTimeSinceStartup());
    }
    if (mpUIManager != nullptr)
    {
        mpUIManager->update();
    }
}

void QXInputInitializer::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::SettingActivated)
    {
        std::for_each(mAllHandlers.begin(), mAllHandlers.end(), IZKAInputHandler::algorithmReinitialize);
    }
}
