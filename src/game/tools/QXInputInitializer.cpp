/*
 * Builds the input side of the game for each player and ticks it: input states, pointer
 * interpreters, mode managers, cursor picking, tool handlers and cursors. Construction runs in
 * phases: the per-player sets, then hotkeys and the optional factories, then the data maps, from
 * which handlers are made and registered by input mode. Lists with one entry per player are
 * indexed by the player number, so a later step looks up what an earlier one made and the order of
 * the steps is binding. Handlers recorded through own() land in one list that serves both deletion
 * and re-initialisation when a setting is activated. A missing data file or optional service turns
 * features off instead of stopping construction.
 */
#include "game/tools/QXInputInitializer.h"

#include "ai/JVRMsg.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUKeyToMessageMap.h"
#include "core/message/ZKUKeyToMessageMapXMLLoader.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IIALInputState.h"
#include "core/platform/IIALScreenCoordsModifier.h"
#include "core/platform/ISALReportWriter.h"
#include "core/platform/PAL.h"
#include "core/platform/SAL.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/ZKEntityTracker.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IQXSettingManager.h"
#include "game/tools/QXAttackAnimalHandler.h"
#include "game/tools/QXBottle.h"
#include "physics/IZKCollisionGroup.h"
#include "game/tools/QXBubbleGunHandler.h"
#include "game/tools/QXClosestEntityUnderCursorFinder.h"
#include "game/tools/QXCursorMotionAnalyzer.h"
#include "game/tools/QXCursorRayPicker.h"
#include "game/tools/QXCursorToolWellSwitcher.h"
#include "game/tools/QXEntityApplyForceFromCameraController.h"
#include "game/tools/QXEntityOnCursorHandler.h"
#include "game/tools/QXExclusiveInputModeChangeListener.h"
#include "game/tools/QXFindInteractableRayCollision.h"
#include "game/tools/QXGameUISoundResponder.h"
#include "game/tools/QXLockOnCycleHandler.h"
#include "game/tools/QXRolloverEntityWobbler.h"
#include "game/tools/QXRolloverParticleSpawner.h"
#include "game/tools/QXToolInputHandlerFactory.h"
#include "entity/particle/ZKButtonHeldParticlesHandler.h"
#include "game/tools/ZKCursorTransformFinder.h"
#include "input/ZKCursorRayHitTransformFinder.h"
#include "game/tools/QXLockOnInputHandler.h"
#include "game/tools/QXOnCursorEffectListener.h"
#include "game/tools/QXOnCursorTouchHandler.h"
#include "game/tools/QXTouchModeTouchHandler.h"
#include "game/gui/QXUIManager.h"
#include "game/tools/QXBrushGroomingHandler.h"
#include "game/tools/QXBrushGroomingHandlerFactory.h"
#include "game/tools/QXBrushHoseHandler.h"
#include "game/tools/QXBrushPettingHandler.h"
#include "game/tools/QXBrushPositionerFactory.h"
#include "game/tools/QXBrushScanningHandler.h"
#include "game/tools/QXInspectionCursor.h"
#include "game/tools/QXInteractableRayPickOutputSetter.h"
#include "game/tools/QXInteractionUsingObjectHandler.h"
#include "game/tools/QXInteractionsWithWorldHandler.h"
#include "game/tools/QXBuildModeCursorOpacityListener.h"
#include "game/tools/QXExitButtonHotkeyHandlerFactory.h"
#include "game/tools/QXInputModeCursorSwitcher.h"
#include "game/tools/QXInteractionModeSwitcher.h"
#include "game/tools/QXKeyHeldCursorSwitcher.h"
#include "game/tools/QXModalOpacityHandler.h"
#include "game/tools/QXPhotoInputHander.h"
#include "game/tools/QXRayPickOutputFinder.h"
#include "game/tools/QXSendMessageAndPlaySoundInputHandler.h"
#include "game/tools/QXToolWellObjectSpawner.h"
#include "game/tools/QXThrowItemHandler.h"
#include "game/tools/ZKCursorPickingRay.h"
#include "game/tools/ZKToolPlaneCursorLocationHandler.h"
#include "input/IZKAInputHandler.h"
#include "input/IZKUForceFeedbackManager.h"
#include "input/IZKUInputConfigurer.h"
#include "input/ZKA2DScreenCursorHandler.h"
#include "input/ZKAHotkeyInputHandlerFactory.h"
#include "input/ZKAScreenCursorHideHandler.h"
#include "input/ZKAInputMgr.h"
#include "input/ZKAInputModeChangeListener.h"
#include "input/ZKAInputStateFiller.h"
#include "input/ZKAEntityInteractionInputHandler.h"
#include "input/ZKAInputStateFillerNull.h"
#include "input/ZKAInteractionModeSettingActivator.h"
#include "input/ZKAMessageInputActivator.h"
#include "input/ZKASetInputModeOnButtonReleaseHandler.h"
#include "input/ZKAWindow.h"
#include "input/ZKButtonHeldInputHandler.h"
#include "input/ZKForwardMessageInputHandler.h"
#include "input/ZKInteractionListener.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKInteractionTrigger.h"
#include "input/ZKInputModeActivatorList.h"
#include "input/ZKInputModesSnapshot.h"
#include "input/ZKLoopingRumbleHandler.h"
#include "input/ZKPointerFreezer.h"
#include "input/ZKPointerInterpreter.h"
#include "input/ZKPropertySwitcherInputActivator.h"
#include "input/ZKRumbleInputHandler.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "resource/IZKUResourceManager.h"
#include "ui/ZKUICursorManager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

// A negative player count is clamped to 0, and the code below has to work with empty player lists.
// The member initialisers only store services; the body then runs the phases in an order where
// each one reads lists or factories filled by an earlier one.
QXInputInitializer::QXInputInitializer(Services const& services)
    : ZKUListener(services.bus), mPlayers(std::max(services.players, 0)),
      mpInputMgr(new (kAllocBucket) ZKAInputMgr()), mResources(services.resources),
      mMessageFactory(services.messageFactory), mSimulationTime(services.simulationTime),
      mReport(services.report), mpInputConfigurer(services.inputConfigurers.createInputConfigurer()),
      mParameterization(services.keyTypes, services.currentSetting),
      mParameterizedLoader(mParameterization, mResources), mpCameras(services.cameras), mSettings(services.settings),
      mGUIDs(services.guids), mpWorldTouches(services.worldTouches), mpDelays(services.delays),
      mpBubbleGroup(services.bubbleGroup), mWindow(services.window), mpConstraints(services.constraints),
      mParticleLoader(services.resources), mpMeshModifiers(services.meshModifiers), mpSurfaces(services.surfaces), mpSounds(services.sound)
{
    // Paired with the unsubscribe at the end of the destructor.
    services.bus.subscribeToMessage(ZKAMsg::SettingActivated, this);
    // Must come first: the game pad, the mode listeners and the hotkey handlers below are handed
    // the lists this call fills.
    createPlayerInputSets(services.window, services.setupInfo, services.guids, services.automate);
    SAL& sal = *SAL::getInstance();
    sal.initializeGamePad(services.window.getPlatformWindow(), mInputStates, mInputEventListeners);
    sal.setGamePadPollingEnabled(true);
    sendInputConfiguration(services.bus);
    createModeListeners(services.bus);
    createHotkeyHandlers(services.bus, services.settings);
    // With no players the list is empty and has no front. With several, the first player's
    // listener alone becomes the reporter of platform input events.
    if (!mInputEventListeners.empty())
    {
        PAL::setInputEventReporter(*mInputEventListeners.front());
    }
    bindToolCommands();
    // Brush tools need cameras, ray pickers, error reporting and sound together. mpErrors and
    // mpSymptoms are stored just inside this block, so a non-null mpGroomingFactory also tells
    // createBrushTools that mpErrors, mpCameras and mpSounds can be dereferenced.
    if (mpCameras != nullptr && services.rayPickers != nullptr && services.errors != nullptr &&
        services.sound != nullptr)
    {
        mpBrushPositioners =
            new (kAllocBucket) QXBrushPositionerFactory(*mpCameras, *services.rayPickers, mSimulationTime);
        // Built on the positioner factory made just above, which is why the destructor deletes
        // this one first.
        mpGroomingFactory = new (kAllocBucket) QXBrushGroomingHandlerFactory(
            *mpBrushPositioners, mSimulationTime, *services.sound, services.forceFeedback, mMotionInfos,
            *services.errors);
        mpErrors = services.errors;
        mpSymptoms = services.symptoms;
    }
    // Ray pickers are not asked for here, so the tool factory can exist while the brush factories
    // do not. Each factory therefore has its own null check where it is used.
    if (mpCameras != nullptr && services.sound != nullptr && services.errors != nullptr)
    {
        mpToolFactory = new (kAllocBucket) QXToolInputHandlerFactory(
            mCommandInterpreter, mSimulationTime, services.bus, *services.sound, services.forceFeedback,
            mParticleLoader, *mpCameras, *services.errors, services.builds);
    }
    // Interface sounds depend on neither cameras nor pickers, so they are decided separately from
    // the tools.
    if (services.sound != nullptr && services.soundEmitters != nullptr && services.errors != nullptr)
    {
        mpGameUISounds = new (kAllocBucket) QXGameUISoundResponder(
            services.bus, *services.sound, *services.soundEmitters, services.settings, *services.errors);
    }
    // Runs last because it tests the factories made above to decide which tools to create; a
    // factory made after this call would go unused.
    initializeInputHandling(services.bus, services.forceFeedback);
}

// Takes users down before what they were built on: handlers before trackers, factories, triggers
// and finders; finders before pickers, and pickers before their rays; pointer freezers before
// interpreters, and interpreters before the input states. Keep that direction when adding a
// member.
QXInputInitializer::~QXInputInitializer()
{
    // Comes first because the reporter is an element of mInputEventListeners, which is deleted
    // further down; input arriving in between must not reach it.
    PAL::clearInputEventReporter();
    delete mpCursorManager;
    // Shown screen cursors leave the input manager, which then deactivates every live handler.
    deleteAll(mScreenCursors);
    // The manager deactivates live handlers as it goes, so it is deleted while the objects in
    // mAllHandlers still exist.
    delete mpInputMgr;
    deleteAll(mForceFromCameraControllers);
    // Each handler recorded through own() is deleted here exactly once, however many modes it was
    // registered in.
    deleteAll(mAllHandlers);
    deleteAll(mEntityTrackers);
    delete mpToolFactory;
    delete mpBubbleGroup;
    delete mpGroomingFactory;
    delete mpBrushPositioners;
    deleteAll(mInteractionTriggers);
    deleteAll(mMotionAnalyzers);
    deleteAll(mClosestEntityFinders);
    deleteAll(mRayPickOutputFinders);
    deleteAll(mCursorRayPickers);
    deleteAll(mPickingRays);
    // Two levels of ownership: first the operators inside each player's list, then, after the
    // loop, the lists themselves. The handlers and triggers that were given these lists are
    // already gone by now.
    for (IZKRayPickOutputFinder::Operators* const operators : mRayPickOperators)
    {
        std::for_each(operators->begin(), operators->end(), [](IZKRayPickOutputOperator* op) { delete op; });
    }
    deleteAll(mRayPickOperators);
    deleteAll(mKeyMaps);
    deleteAll(mModeMgrs);
    deleteAll(mListeners);
    delete mpGameUISounds;
    // Waits until the operators and the listeners are deleted, since both were constructed on a
    // player's interaction mode object.
    deleteAll(mInteractionModes);
    SAL& sal = *SAL::getInstance();
    // Polling stops and the pad shuts down before the input states and listeners it was
    // initialised with are deleted below.
    sal.setGamePadPollingEnabled(false);
    sal.shutdownGamePad();
    deleteAll(mPointerFreezers);
    deleteAll(mInputEventListeners);
    deleteAll(mPointerInterpreters);
    deleteAll(mInputStates);
    // Outlives the pointer interpreters, which were constructed with a reference to it. Null when
    // there was no platform window, and deleting null does nothing.
    delete mpScreenCoordsModifier;
    delete mpInputConfigurer;
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SettingActivated, this);
}

// Clearing after the deletes leaves no dangling pointers behind, so a second call on the same list
// does nothing.
template <class T> void QXInputInitializer::deleteAll(List<T>& list)
{
    for (T* object : list)
    {
        delete object;
    }
    list.clear();
}

// Gives each player one input state, pointer interpreter, freezer, event listener and mode
// manager, pushed in player order. The position in each list is the player number, and the rest of
// the class relies on that when it indexes with it.
void QXInputInitializer::createPlayerInputSets(ZKAWindow& window, RALSetupInfo const& setupInfo,
                                               IZKUGUIDGenerator& guids, bool automate)
{
    // Without a platform window there is nothing to ask for a modifier, so the pointer stays null.
    mpScreenCoordsModifier = window.getPlatformWindow() != nullptr
                                 ? SAL::getInstance()->createScreenCoordsModifier(*window.getPlatformWindow())
                                 : nullptr;
    // The interpreters take a reference and so need an object in either case: the platform's
    // modifier if there is one, otherwise the mUnclamped member.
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
        auto* const interpreter =
            new (kAllocBucket) ZKPointerInterpreter(window, *state, setupInfo, modifier);
        mPointerInterpreters.push_back(interpreter);
        mPointerFreezers.push_back(new (kAllocBucket) ZKPointerFreezer(*interpreter, *state));
        // Automated runs get a listener that is built without the player's state or pointer. It is
        // still pushed, so the list keeps one entry per player.
        if (automate)
        {
            mInputEventListeners.push_back(new (kAllocBucket) ZKAInputStateFillerNull());
        }
        else
        {
            mInputEventListeners.push_back(
                new (kAllocBucket) ZKAInputStateFiller(*state, *interpreter, getMessageHandler()));
        }
        // The mode managers are separate per player but work on the one shared input manager.
        mModeMgrs.push_back(new (kAllocBucket) ZKAInputModeMgr(*mpInputMgr));
    }
}

// Always returns a map, so callers dereference the result directly. The map belongs to mKeyMaps
// and lives until the destructor, after the hotkey handlers built on it have been deleted.
ZKUKeyToMessageMap* QXInputInitializer::createMessageMap(char16_t const* file)
{
    auto* const map = new (kAllocBucket) ZKUKeyToMessageMap();
    // Recorded before loading, so the map has an owner even when the load fails.
    mKeyMaps.push_back(map);
    // A failed load costs one report line; the map is still returned and the hotkey handlers are
    // built as usual.
    if (!ZKUKeyToMessageMapXMLLoader(mResources, mMessageFactory).fillKeyMap(*map, ZKUResourceName(file)))
    {
        // The file name is 16-bit text while the report line is formatted with %s, hence the
        // conversion.
        ZKString name;
        name.convert(file);
        ZKString line;
        line.printf("Hotkey file %s is missing: it gives no hotkeys.", name.c_str());
        mReport.addReportLine(line.c_str());
    }
    return map;
}

// "Config/UI/InputConfig.xml" goes out whatever the load gave: without it, an empty map (every
// setting at its default) and one report.
void QXInputInitializer::sendInputConfiguration(IZKUMessageHandler& bus)
{
    ZKURefCountedPtr<IZKPropertyMap> config = mResources.loadTyped<IZKPropertyMap>(
        ZKUResourceName(u"Config/UI/InputConfig.xml"), true, IZKPropertyMap::getStaticResourceType());
    // The message below always carries a map, so its receivers do not have to deal with a failed
    // load.
    if (!config)
    {
        mReport.addReportLine(
            "Input configuration Config/UI/InputConfig.xml is missing: the remotes keep the "
            "default sensitivity.");
        config = ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucket));
    }
    bus.dispatchMessage(ZKPropertyMapMessage(ZKUMsg::SetInputConfiguration, config));
}

// The listeners belong to mListeners. The first two are given the mode manager list, so the player
// sets have to be created before this call.
void QXInputInitializer::createModeListeners(IZKUMessageHandler& bus)
{
    mListeners.push_back(new (kAllocBucket) ZKAInputModeChangeListener(bus, mModeMgrs));
    mListeners.push_back(new (kAllocBucket) ZKInputModesSnapshot(bus, mModeMgrs));
    mListeners.push_back(new (kAllocBucket) QXExclusiveInputModeChangeListener(bus, mPlayers, mReport));
    mListeners.push_back(new (kAllocBucket) QXCursorToolWellSwitcher(bus));
}

// Global hotkeys are live in every mode; every player's in-world hotkeys in player 0's basic modes;
// each player's intro-movie hotkeys in its own ZKIM_INTRO_MOVIES.
void QXInputInitializer::createHotkeyHandlers(IZKUMessageHandler& bus, IQXSettingManager const& settings)
{
    // The factory is needed just while the handlers are created and goes away at the end of the
    // function; the key maps stay in mKeyMaps.
    ZKAHotkeyInputHandlerFactory const factory;
    ZKUKeyToMessageMap const& global = *createMessageMap(u"ui/hotkeys/global.xml");
    ZKUKeyToMessageMap const& inWorld = *createMessageMap(u"ui/hotkeys/inworld.xml");
    ZKUKeyToMessageMap const& introMovies = *createMessageMap(u"ui/hotkeys/intromovies.xml");
    // Each player's handler reads that player's own input state, even where it is registered with
    // player 0's mode manager. With no players the loop is skipped, so front() is not reached on
    // an empty list.
    for (int player = 0; player < mPlayers; ++player)
    {
        IIALInputState const& state = *mInputStates[player];
        mpInputMgr->addInputHandler(own(factory.create(global, bus, state)));
        addHandlerToBasicModes(own(factory.create(inWorld, bus, state)), *mModeMgrs.front());
        mModeMgrs[player]->addModeHandler(ZKIM_INTRO_MOVIES, own(factory.create(introMovies, bus, state)));
    }
    createExitButtonHandlers(settings, bus);
}

// Player 0 alone has an exit button: in the basic modes and while throwing.
void QXInputInitializer::createExitButtonHandlers(IQXSettingManager const& settings, IZKUMessageHandler& bus)
{
    // Both key files are loaded before the player check, so a missing one is reported even when
    // there are no players.
    QXExitButtonHotkeyHandlerFactory const factory(*createMessageMap(u"ui/hotkeys/exitbuttoninchallenge.xml"),
                                                   settings);
    ZKUKeyToMessageMap const& exhibit = *createMessageMap(u"ui/hotkeys/exitbuttoninexhibit.xml");
    if (mPlayers == 0)
    {
        return;
    }
    IZKAInputHandler* const exit = own(factory.create(exhibit, bus, *mInputStates.front()));
    addHandlerToBasicModes(exit, *mModeMgrs.front());
    // The throw mode is not one of the basic modes, so the same handler is added to it separately.
    mModeMgrs.front()->addModeHandler(ZKIM_THROW, exit);
}

// Ownership passes to this object even when there is no player to register the handler with. Adopt
// a handler once only: a second call would record the pointer twice and the destructor would
// delete it twice.
void QXInputInitializer::adoptBasicModesHandler(IZKAInputHandler* handler)
{
    own(handler);
    if (handler != nullptr && !mModeMgrs.empty())
    {
        addHandlerToBasicModes(handler, *mModeMgrs.front());
    }
}

// Both handlers work in player 0's basic modes and in rollover; the panner also works while
// throwing, the zoomer does not. The extra modes are named here because the basic list holds
// neither of them.
void QXInputInitializer::adoptStageViewHandlers(IZKAInputHandler* panner, IZKAInputHandler* zoomer)
{
    adoptBasicModesHandler(panner);
    adoptBasicModesHandler(zoomer);
    if (mModeMgrs.empty())
    {
        return;
    }
    ZKAInputModeMgr& modes = *mModeMgrs.front();
    modes.addModeHandler(ZKIM_THROW, panner);
    modes.addModeHandler(ZKIM_ROLLOVER, panner);
    modes.addModeHandler(ZKIM_ROLLOVER, zoomer);
}

// Follows the same ownership rule as the other adopt methods, but the handler is live in the
// animal editor mode alone.
void QXInputInitializer::adoptEditorRotator(IZKAInputHandler* rotator)
{
    own(rotator);
    if (rotator != nullptr && !mModeMgrs.empty())
    {
        mModeMgrs.front()->addModeHandler(ZKIM_ANIMALEDITOR, rotator);
    }
}

// Gives each of the two commands two triggers. The interpreter is shared by the tool factory and
// the button-held handlers, so this runs before either is made. The held-cursor switchers carry
// interpreters of their own and are not reached by these bindings.
void QXInputInitializer::bindToolCommands()
{
    mCommandInterpreter.addCommandTrigger(kCommandPrimary, static_cast<IALButton>(256));
    mCommandInterpreter.addCommandTrigger(kCommandPrimary, IALButton::Wii_A);
    mCommandInterpreter.addCommandTrigger(kCommandSecondary, static_cast<IALButton>(258));
    mCommandInterpreter.addCommandTrigger(kCommandSecondary, IALButton::Wii_B);
}

// The order is part of the behaviour. Trackers, cursor picks and pointer interpreters are
// refreshed first, so the handlers run against this update's results; the input states advance
// after the handlers, and the motion analyzers read the states after that. The user interface
// comes last.
void QXInputInitializer::update()
{
    std::for_each(mEntityTrackers.begin(), mEntityTrackers.end(), [](ZKEntityTracker* tracker) { tracker->update(); });
    std::for_each(mCursorRayPickers.begin(), mCursorRayPickers.end(),
                  [](QXCursorRayPicker* picker) { picker->update(); });
    std::for_each(mPointerInterpreters.begin(), mPointerInterpreters.end(),
                  [](ZKPointerInterpreter* interpreter) { interpreter->update(); });
    mpInputMgr->update();
    for (IIALInputState* state : mInputStates)
    {
        // Done after the handlers have run, so they work with the state as it stood before this
        // step. Moving it ahead of the input manager would change what they see.
        state->update(mSimulationTime.getTimeSinceStartup());
    }
    std::for_each(mMotionAnalyzers.begin(), mMotionAnalyzers.end(),
                  [](QXCursorMotionAnalyzer* analyzer) { analyzer->update(); });
    // Null until setUIManager is given a manager, so updates before then skip the interface.
    if (mpUIManager != nullptr)
    {
        mpUIManager->update();
    }
}

// Resets the entity trackers alone; modes, handlers and input states keep what they hold.
void QXInputInitializer::reset()
{
    std::for_each(mEntityTrackers.begin(), mEntityTrackers.end(), [](ZKEntityTracker* tracker) { tracker->reset(); });
}

void QXInputInitializer::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::SettingActivated)
    {
        // The parameters change first because the handlers then re-initialise from them; the other
        // way round they would pick up the values of the previous setting. Handlers nested in
        // button-held handlers or tool lists are not in mAllHandlers themselves, so this loop does
        // not call them directly.
        mParameterization.changeParameters();
        std::for_each(mAllHandlers.begin(), mAllHandlers.end(), IZKAInputHandler::algorithmReinitialize);
    }
}

// Records a handler for deletion and for re-initialisation, and returns it so the call can wrap a
// new expression. Null passes through unrecorded, which lets optional handlers be wrapped too.
// Call it once per object, even if the object is registered in many modes.
template <class T> T* QXInputInitializer::own(T* handler)
{
    if (handler != nullptr)
    {
        mAllHandlers.push_back(handler);
    }
    return handler;
}

// The inspection cursor and petting in the general and magic-moment modes, petting in rollover too
// (without the cursor swap with the bottle), the grooming tools, the hose and the scanner in their
// own modes.
void QXInputInitializer::createBrushTools(IZKUMessageHandler& bus, IZKUForceFeedbackManager& forceFeedback,
                                          int player)
{
    // A player has no motion info when addCursorMotionInfo returned null for it. If just player 0
    // got one, the size is 1 and player 1 stops here, since 1 >= 1. Going on would index past the
    // end.
    if (mpGroomingFactory == nullptr || static_cast<unsigned long>(player) >= mMotionInfos.size())
    {
        return;
    }
    IIALInputState const& state = *mInputStates[player];
    QXClosestEntityUnderCursorFinder const& finder = *mClosestEntityFinders[player];
    ZKCursorMotionInfo const& motion = mMotionInfos.get(player);
    ZKAInputModeMgr& modes = *mModeMgrs[player];
    // One object is shared by the two modes, recorded once and registered twice.
    IZKAInputHandler* const inspection = own(new (kAllocBucket) QXInspectionCursor(
        bus, finder, ZKInteractionModeType::InspectionMode, kMouseoverCursorNameToken, player));
    modes.addModeHandler(ZKIM_GENERAL, inspection);
    modes.addModeHandler(ZKIM_MAGICMOMENT, inspection);
    IZKAInputHandler* const petting =
        own(new (kAllocBucket) QXBrushPettingHandler(*mpBrushPositioners, state, finder, player, bus, true, motion));
    for (eZKInputMode const mode : {ZKIM_GENERAL, ZKIM_ROLLOVER, ZKIM_MAGICMOMENT})
    {
        modes.addModeHandler(mode, petting);
    }
    // The bottle mode needs an instance of its own because the flag before the motion info is a
    // constructor argument: false here, true for the handler shared by the other modes.
    modes.addModeHandler(ZKIM_BOTTLE, own(new (kAllocBucket) QXBrushPettingHandler(*mpBrushPositioners, state, finder,
                                                                                   player, bus, false, motion)));
    // Each mode gets its own handler, configured by the data map of its file. A file that did not
    // load still gives a map, so the handler is created with defaults.
    for (auto const& [mode, file] : {std::pair{ZKIM_GROOM, u"Input/Brush.xml"},
                                     std::pair{ZKIM_MUDDYHAND, u"Input/MuddyHand.xml"},
                                     std::pair{ZKIM_SOAPYBRUSH, u"Input/SoapyBrush.xml"}})
    {
        modes.addModeHandler(mode, own(mpGroomingFactory->createHandler(state, finder, player, dataMap(file),
                                                                        QXBrushState::Hose)));
    }
    // mpSounds and mpErrors can be dereferenced without a check because the grooming factory
    // tested at the top exists only when both were supplied. The handler is given the player's
    // picker outputs, from which the spray sound takes its surface.
    modes.addModeHandler(ZKIM_HOSE, own(new (kAllocBucket) QXBrushHoseHandler(
                                        *mpBrushPositioners, mSimulationTime, mCursorRayPickers[player]->getOutputs(),
                                        bus, *mpSounds, state, finder, player, dataMap(u"Input/Hose.xml"), motion,
                                        *mpErrors)));
    // The scanner is the one brush tool that also needs the symptoms service; without it the mode
    // simply gets no scanning handler here.
    if (mpSymptoms != nullptr)
    {
        modes.addModeHandler(ZKIM_MEDICALSCANNER,
                             own(new (kAllocBucket) QXBrushScanningHandler(
                                 *mpBrushPositioners, mSimulationTime, *mpCameras, state, finder, player, bus,
                                 *mpSymptoms, mpUIManager, mResources, motion, forceFeedback, mSettings, *mpErrors)));
    }
}

// Player 0 alone locks the camera on: the sounds where the pointer acts on the world, the pad in
// every basic mode and while throwing.
void QXInputInitializer::createLockOnHandlers(IZKUMessageHandler& bus, ZKAInputModeMgr& modes)
{
    // Made before the camera check, so locking on has its sound handler even when there is no
    // camera to lock.
    auto* const sounds = own(new (kAllocBucket) QXLockOnInputHandler(mResources, bus));
    // A missing configuration is reported, but the handler is registered all the same.
    if (!sounds->hasConfiguration())
    {
        mReport.addReportLine("Lock-on configuration input/lockon.pmp is missing: locking on plays no sound.");
    }
    modes.addModeHandler(ZKIM_GENERAL, sounds);
    modes.addModeHandler(ZKIM_MAGICMOMENT, sounds);
    // The cycle handler is constructed on the cameras, so without them just the sounds are
    // registered.
    if (mpCameras == nullptr)
    {
        return;
    }
    IZKAInputHandler* const cycle = own(new (kAllocBucket) QXLockOnCycleHandler(
        *mpCameras, *mInputStates.front(), *mPickingRays.front(), mSettings, bus));
    addHandlerToBasicModes(cycle, modes);
    // Throwing is outside the basic modes, so it is added by hand, as for the exit button.
    modes.addModeHandler(ZKIM_THROW, cycle);
}

// Creates what needs the fewest services first: cursor particles, then the factory's tools, then
// the particles and wobbling that depend on cursor motion. A player without motion info still gets
// the first two groups. createPlayerHandlers must have run for this player, because the finders
// and tool-plane cursors are looked up by index.
void QXInputInitializer::createRolloverTools(IZKUMessageHandler& bus, int player)
{
    loadCursorParticles(bus, dataMap(u"Input/Hose.xml"), ZKIM_HOSE, player);
    loadCursorParticles(bus, dataMap(u"Input/SmokeCanister.xml"), ZKIM_SMOKECANISTER, player);
    if (mpToolFactory != nullptr)
    {
        createRolloverTools(bus, *mpToolFactory, player);
    }
    // Same bound as in createBrushTools: the player's motion info must exist before get() is
    // called.
    if (static_cast<unsigned long>(player) >= mMotionInfos.size())
    {
        return;
    }
    IIALInputState const& state = *mInputStates[player];
    ZKCursorMotionInfo const& motion = mMotionInfos.get(player);
    IZKRayPickOutputFinder const& finder = *mRayPickOutputFinders[player];
    ZKAInputModeMgr& modes = *mModeMgrs[player];
    // Registers one handler in several modes without recording it again; the callers have already
    // wrapped it in own().
    auto const registerInto = [&](IZKAInputHandler* handler, std::initializer_list<eZKInputMode> into)
    {
        for (eZKInputMode const mode : into)
        {
            modes.addModeHandler(mode, handler);
        }
    };
    if (mpSurfaces != nullptr)
    {
        // Each call makes a new spawner, differing just in the property key it is given. The
        // weaker key serves the general, magic-moment and throw modes, the strong one the rollover
        // mode.
        auto const spawner = [&](ZKPropertyKey const& key)
        {
            return own(new (kAllocBucket)
                           QXRolloverParticleSpawner(bus, mResources, state, motion, finder, *mpSurfaces, key, true));
        };
        registerInto(spawner(kRolloverParticlesToken), {ZKIM_GENERAL, ZKIM_MAGICMOMENT, ZKIM_THROW});
        registerInto(spawner(kStrongRolloverParticlesToken), {ZKIM_ROLLOVER});
    }
    if (mpMeshModifiers != nullptr)
    {
        // Two wobblers that differ in their last argument: 0.00001f for the general and
        // magic-moment modes, 1.0f for the hose and rollover modes.
        registerInto(own(new (kAllocBucket) QXRolloverEntityWobbler(motion, finder, *mpMeshModifiers, 0.00001f)),
                     {ZKIM_GENERAL, ZKIM_MAGICMOMENT});
        registerInto(own(new (kAllocBucket) QXRolloverEntityWobbler(motion, finder, *mpMeshModifiers, 1.0f)),
                     {ZKIM_HOSE, ZKIM_ROLLOVER});
    }
}

// Registers the tools built by the factory. They all answer the primary command and take the
// finder and input state of this player, so each player has separate instances.
void QXInputInitializer::createRolloverTools(IZKUMessageHandler& bus, QXToolInputHandlerFactory& factory, int player)
{
    // Function-local statics are built on the first call and then shared by all players.
    static ZKIdentifier const general(ZKStringToken("general"));
    static ZKIdentifier const treasureFinderMode(ZKStringToken("treasurefinder"));
    IIALInputState const& state = *mInputStates[player];
    IZKRayPickOutputFinder const& finder = *mRayPickOutputFinders[player];
    ZKAInputModeMgr& modes = *mModeMgrs[player];
    // The force applier is also handed the player's operator list, the same list the cursor
    // picking uses.
    modes.addModeHandler(ZKIM_HOSE, own(factory.createCameraForceApplier(finder, *mRayPickOperators[player],
                                                                        dataMap(u"Input/Hose.xml"), state,
                                                                        kCommandPrimary)));
    modes.addModeHandler(ZKIM_HOSE, own(factory.createMatchingTagBuildHandler(
                                        finder, dataMap(u"Input/Hose.xml"), state, kCommandPrimary, player)));
    modes.addModeHandler(ZKIM_SMOKECANISTER,
                         own(factory.createSmokeCanister(finder, dataMap(u"Input/SmokeCanister.xml"), state,
                                                         kCommandPrimary, player)));
    modes.addModeHandler(ZKIM_POOPVAC, own(factory.createPoopVac(finder, dataMap(u"Input/PoopVac.xml"), state,
                                                                 kCommandPrimary, player)));
    // Kept in a variable because the tool, the check below and the particles all read the same
    // map.
    ZKURefCountedPtr<IZKPropertyMap> const sleep = dataMap(u"Input/HypnoHand.xml");
    modes.addModeHandler(ZKIM_ANIMALSLEEPTOOL,
                         own(factory.createSleepTool(finder, sleep, state, kCommandPrimary)));
    // Checked for player 0 alone, as each player gets the same map: with four players a missing
    // name gives one report line instead of four. A null base value means the key is absent.
    if (player == 0 && (*sleep)[kCursorPSysNameToken].getBaseValue() == nullptr)
    {
        mReport.addReportLine("Input/HypnoHand.xml gives no CursorPSysName: the sleep tool shows no particles.");
    }
    loadCursorParticles(bus, sleep, ZKIM_ANIMALSLEEPTOOL, player);
    ZKButtonHeldInputHandler* const treasure =
        factory.createTreasureFinder(finder, dataMap(u"Input/TreasureFinder.xml"), state, kCommandPrimary, player);
    // The factory can return null, and then there is nothing to add to. The two handlers added
    // here are not passed to own(), so they sit under the button handler and not in mAllHandlers.
    if (treasure != nullptr)
    {
        treasure->addHandler(new (kAllocBucket) QXInspectionCursor(bus, *mClosestEntityFinders[player],
                                                                   ZKInteractionModeType::TreasureFinderMode,
                                                                   kTreasureFinderMouseoverCursorToken, player));
        treasure->addHandler(new (kAllocBucket)
                                 ZKAInteractionModeSettingActivator(bus, treasureFinderMode, general, player));
    }
    modes.addModeHandler(ZKIM_TREASUREFINDER, own(treasure));
}

// Adds up to two particle handlers for a tool: one placed at the tool-plane cursor and one where
// the cursor's ray hits. The two properties are read independently, so a map with just one of them
// gives one handler and an empty map gives none.
void QXInputInitializer::loadCursorParticles(IZKUMessageHandler& bus, ZKURefCountedPtr<IZKPropertyMap> const& map,
                                             int mode, int player)
{
    IIALInputState const& state = *mInputStates[player];
    // Property tokens hold narrow text while resource names take wide text, so the path is
    // converted on the way.
    auto const name = [](ZKStringToken const& token)
    {
        ZKUnicodeString path;
        path.convert(token.getStr().c_str());
        return ZKUResourceName(path);
    };
    if (ZKStringToken const* const cursor = map->getPropertyPointerConst<ZKStringToken>(kCursorPSysNameToken))
    {
        mModeMgrs[player]->addModeHandler(
            mode, own(new (kAllocBucket) ZKButtonHeldParticlesHandler(
                      name(*cursor), new (kAllocBucket) ZKCursorTransformFinder(*mToolPlaneCursors[player]),
                      mParticleLoader, bus, state)));
    }
    if (ZKStringToken const* const collision = map->getPropertyPointerConst<ZKStringToken>(kCollisionPSysNameToken))
    {
        // Orientation is optional: a map without the property leaves the hit particles unoriented.
        bool const orient = map->getBool(kApplyOrientationToCollisionParticlesToken, false);
        mModeMgrs[player]->addModeHandler(
            mode, own(new (kAllocBucket) ZKButtonHeldParticlesHandler(
                      name(*collision),
                      new (kAllocBucket) ZKCursorRayHitTransformFinder(*mRayPickOutputFinders[player], orient),
                      mParticleLoader, bus, state)));
    }
}

// Registers the same handler object in each basic mode; it is not copied, so the caller records it
// once. Throw, rollover, touch, using-object, modal, inactive, intro-movie and animal-editor modes
// are not in the list, and callers that want them add them separately.
void QXInputInitializer::addHandlerToBasicModes(IZKAInputHandler* handler, ZKAInputModeMgr& manager)
{
    static constexpr eZKInputMode kBasicModes[] = {
        ZKIM_GENERAL,        ZKIM_LOCKON,          ZKIM_GROOM,
        ZKIM_SOAPYBRUSH,     ZKIM_MUDDYHAND,       ZKIM_HOSE,
        ZKIM_BUILD,          ZKIM_DELETE,          ZKIM_BUBBLES,
        ZKIM_ANIMALCALLER,   ZKIM_ANIMALREPELLENT, ZKIM_BOTTLE,
        ZKIM_MAGICMOMENT,    ZKIM_MEDICALSCANNER,  ZKIM_ATTACKMAGICMOMENT,
        ZKIM_PHOTO,          ZKIM_POOPVAC,         ZKIM_ANIMALSLEEPTOOL,
        ZKIM_TREASUREFINDER, ZKIM_SMOKECANISTER,
    };
    for (eZKInputMode const mode : kBasicModes)
    {
        manager.addModeHandler(mode, handler);
    }
}

// Reports each absent key instead of stopping at the first. If the attack file lacks both its
// keys, the report gets two lines and the result is false. A file that did not load has an empty
// map, so each of its keys counts as absent. Call it after loadDataMaps, or there is nothing to
// look in.
bool QXInputInitializer::hasRequiredKeys(char16_t const* file, std::initializer_list<ZKPropertyKey const*> keys)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = dataMap(file);
    bool complete = true;
    for (ZKPropertyKey const* key : keys)
    {
        if ((*map)[*key].getBaseValue() != nullptr)
        {
            continue;
        }
        complete = false;
        ZKString name;
        name.convert(file);
        ZKString line;
        line.printf("Input data file %s lacks \"%s\": its handler is off.", name.c_str(), key->getToken().getStr().c_str());
        mReport.addReportLine(line.c_str());
    }
    return complete;
}

// A data file that does not load gives its handlers an empty map of their own, never null, and is
// reported once.
ZKURefCountedPtr<IZKPropertyMap>
QXInputInitializer::createSettingParameterizedPropertyMap(ZKUResourceName const& name)
{
    ZKURefCountedPtr<IZKPropertyMap> map = mParameterizedLoader.loadParameterizedData(name);
    if (map)
    {
        // Counts successful loads only; the empty map returned for a missing file leaves the
        // number unchanged.
        ++mDataMapsLoaded;
        return map;
    }
    ZKString file;
    file.convert(name.getStr().c_str());
    ZKString line;
    line.printf("Input data file %s is missing: its handlers take their defaults.", file.c_str());
    mReport.addReportLine(line.c_str());
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucket));
}

namespace
{
// In the order the tools' rows read them; the maps stay registered for the setting overrides.
constexpr char16_t const* kQXInputInitializerDataFiles[] = {
    u"Input/InteractionParameters.xml",
    u"Input/TouchTheWorld.xml",
    u"Input/Hose.xml",
    u"Input/Brush.xml",
    u"Input/SoapyBrush.xml",
    u"Input/BubbleGun.xml",
    u"Input/Bottle.xml",
    u"Input/MuddyHand.xml",
    u"Input/PoopVac.xml",
    u"Input/AttackAnimalHandler.xml",
    u"Input/TreasureFinder.xml",
    u"Input/HypnoHand.xml",
    u"Input/SmokeCanister.xml",
    u"Throwing/ThrowData.xml",
    u"Input/OnCursorTouch.xml",
    u"Input/RolloverMode.xml",
    u"Input/BuildMode.xml",
    u"Input/DeleteMode.xml",
    u"Input/InactiveMode.xml",
    u"Input/GeneralMode.xml",
    u"Input/Camera.xml",
    u"Input/AnimalCaller.xml",
    u"Input/AnimalRepellent.xml",
};
} // namespace

// Pushes one map per entry of the file table, even for a file that failed to load, so index i in
// mDataMaps always belongs to entry i of the table. dataMap depends on that pairing.
void QXInputInitializer::loadDataMaps()
{
    for (char16_t const* file : kQXInputInitializerDataFiles)
    {
        mDataMaps.push_back(createSettingParameterizedPropertyMap(ZKUResourceName(file)));
    }
    // Takes the first map by position, so the interaction parameters must stay at the head of the
    // file table.
    mInteractionParameters = mDataMaps.front();
    // Held in its own member and not in mDataMaps, so it survives the clearing at the end of
    // initialisation and the kill flag can still be reached later.
    mPhysicsConfig =
        createSettingParameterizedPropertyMap(ZKUResourceName(u"Config/Physics/PhysicsConfig.xml"));
    // The modal mode has no data file, so its cursor map is made by hand with the idle cursor as
    // its one property.
    mIdleMap = ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4)));
    if (mIdleMap)
    {
        mIdleMap->setProperty(kIdleCursorToken, ZKStringToken("General"), static_cast<eAllocBucket>(4));
    }
}

// Finds a map by its file name. u"Input/Hose.xml" matches entry 2 of the table and returns
// mDataMaps[2]; callers asking for the same file share one map. A name outside the table gets a
// new empty map and no report, so a new data file has to be added to the table first.
ZKURefCountedPtr<IZKPropertyMap> QXInputInitializer::dataMap(char16_t const* file) const
{
    for (std::size_t i = 0; i < mDataMaps.size(); ++i)
    {
        // The view compares the text, not the addresses, so a separate literal with the same
        // spelling matches.
        if (std::u16string_view(kQXInputInitializerDataFiles[i]) == file)
        {
            return mDataMaps[i];
        }
    }
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucket));
}

// Sets the flag to true just when the configuration does not mention it, so a value from the file
// wins, including false. It also makes sure there is a stored property for getPenetrationKillFlag
// to point at.
void QXInputInitializer::applyPenetrationKillFlag()
{
    if (mPhysicsConfig && (*mPhysicsConfig)[kPenetrationKillEnabledToken].getBaseValue() == nullptr)
    {
        mPhysicsConfig->setProperty(kPenetrationKillEnabledToken, true, static_cast<eAllocBucket>(65));
    }
}

// Hands out a pointer to the value inside the physics map, not a copy: writing through it changes
// the configuration. The map owns the value, so the caller must not delete it and has to expect
// null when there is no map.
bool* QXInputInitializer::getPenetrationKillFlag() const
{
    return mPhysicsConfig ? mPhysicsConfig->getPropertyPointer<bool>(kPenetrationKillEnabledToken) : nullptr;
}

// The result is not recorded here. The bottle passes it through own(), while createToolList hands
// it to the list it builds.
ZKButtonHeldInputHandler* QXInputInitializer::createButtonHeldHandler(int player)
{
    return new (kAllocBucket)
        ZKButtonHeldInputHandler(*mInputStates[player], mCommandInterpreter, kCommandPrimary, 1);
}

// A tool's mode handler: while the action button is held the player's interaction mode is the
// tool's; the tool-ready activator is shared by every tool's list.
IZKAInputHandler* QXInputInitializer::createToolList(IZKUMessageHandler& bus, IZKAInputHandler* toolReady,
                                                     ZKIdentifier const& heldMode, int player,
                                                     IZKAInputHandler* firstHeld)
{
    static ZKIdentifier const toolReadyMode(ZKStringToken("toolready"));
    auto* const list = own(new (kAllocBucket) ZKInputModeActivatorList(createButtonHeldHandler(player)));
    // Optional extra handler, added ahead of the mode activator so that it comes first among the
    // handlers run while the button is held.
    if (firstHeld != nullptr)
    {
        list->addButtonHeldHandler(firstHeld);
    }
    // The pair of modes makes the tool fall back to "toolready", not to "general", when the button
    // is let go; leaving the tool altogether is the business of the shared activator below.
    list->addButtonHeldHandler(new (kAllocBucket)
                                   ZKAInteractionModeSettingActivator(bus, heldMode, toolReadyMode, player));
    // The same toolReady object goes into several lists and is already recorded in mAllHandlers,
    // which deletes it, so no list may delete it as well.
    list->addModeHandler(toolReady, false);
    return list;
}

// The data maps come first because nearly everything below reads them, then the checks that decide
// whether the attack and bubble tools exist. Interaction modes and operator lists are made for all
// players before the first handler is created.
void QXInputInitializer::initializeInputHandling(IZKUMessageHandler& bus,
                                                 IZKUForceFeedbackManager& forceFeedback)
{
    loadDataMaps();
    applyPenetrationKillFlag();
    // The two results are stored for createPlayerHandlers, which leaves the tool out when a
    // required key is missing.
    mAttackPlayable = hasRequiredKeys(u"Input/AttackAnimalHandler.xml", {&kOperatorToken, &kMinSwipeStrengthToken});
    mBubblesPlayable = hasRequiredKeys(u"Input/BubbleGun.xml", {&kDescriptionsToken});
    mInteractionModes.reserve(mPlayers);
    mEntityTrackers.reserve(mPlayers);
    // The pick output setter and the camera force controller are given elements of this list, not
    // copies of pointers. Reserving room for all players keeps later emplace_back calls from
    // moving elements already handed out.
    mRayPickOutputs.reserve(mPlayers);
    for (int player = 0; player < mPlayers; ++player)
    {
        mInteractionModes.push_back(new (kAllocBucket) ZKInteractionModeType());
        // The list itself is heap-allocated, so its address stays the same for the finders,
        // triggers and handlers that refer to it while mRayPickOperators grows.
        mRayPickOperators.push_back(new (kAllocBucket) IZKRayPickOutputFinder::Operators());
        // The cursor picks only what answers the player's interaction mode.
        mRayPickOperators.back()->push_back(new (kAllocBucket)
                                                QXFindInteractableRayCollision(*mInteractionModes.back()));
    }
    // Follows player 0's interaction mode alone, and is skipped with no players because front()
    // would have nothing to return.
    if (mPlayers > 0)
    {
        mListeners.push_back(new (kAllocBucket) ZKInteractionListener(bus, mSettings, *mInteractionModes.front(), mpSurfaces));
    }
    // createPlayerHandlers has to lead: it adds the player's motion info, finders, tool-plane
    // cursor and entity tracker, which the three calls after it look up by player number.
    for (int player = 0; player < mPlayers; ++player)
    {
        createPlayerHandlers(bus, forceFeedback, player);
        createBrushTools(bus, forceFeedback, player);
        createRolloverTools(bus, player);
        createCursorSwitchers(bus, player);
    }
    // The handlers keep the maps they were given.
    mDataMaps.clear();
    // From here on dataMap finds nothing and returns new empty maps, so a handler that needs its
    // data file must be created before this point.
    mIdleMap = ZKURefCountedPtr<IZKPropertyMap>();
}

// Works in two halves: first the handlers are created, then they are registered mode by mode. The
// locals exist so that one object can be shared between modes and so that registration order can
// differ from creation order. Several of them are null when a service, a device or required data
// is absent.
void QXInputInitializer::createPlayerHandlers(IZKUMessageHandler& bus,
                                              IZKUForceFeedbackManager& forceFeedback, int player)
{
    static ZKIdentifier const general(ZKStringToken("general"));
    static ZKIdentifier const toolReadyMode(ZKStringToken("toolready"));
    static ZKIdentifier const rolloverMode(ZKStringToken("rollover"));
    static ZKIdentifier const buildMode(ZKStringToken("build"));
    static ZKIdentifier const deleteMode(ZKStringToken("delete"));
    static ZKIdentifier const scanningMode(ZKStringToken("scan"));
    static ZKIdentifier const groomMode(ZKStringToken("groom"));
    static ZKIdentifier const washMode(ZKStringToken("wash"));
    static ZKIdentifier const magicMomentMode(ZKStringToken("magicmoment"));
    IIALInputState const& state = *mInputStates[player];
    ZKAInputModeMgr& modes = *mModeMgrs[player];
    // Each player starts in the general interaction mode, the same one the activators below return
    // to.
    mInteractionModes[player]->setToken(ZKInteractionModeType::GeneralMode.getToken());
    // Builds a handler that puts the player in the given interaction mode and goes back to
    // "general" when it ends.
    auto const activator = [&](ZKIdentifier const& on)
    { return own(new (kAllocBucket) ZKAInteractionModeSettingActivator(bus, on, general, player)); };
    // Builds a handler that announces a mode with one message on entering it and another on
    // leaving.
    auto const announcer = [&](unsigned int entered, unsigned int exited)
    { return own(new (kAllocBucket) ZKAMessageInputActivator(bus, entered, exited)); };
    // Live for the whole mode rather than under a button-held handler: the entity interaction handler,
    // shared with the general mode, keeps its place in the input manager's list across the switch and
    // so may run before a newly added button handler in the frame of A's press, whose PaintBuildItem
    // (sent by the item's response to that press) would then find no forwarder.
    auto const forwarder = [&](unsigned int out)
    {
        return own(new (kAllocBucket) ZKForwardMessageInputHandler(bus, QXMessageTypes::PaintBuildItem, out, player));
    };

    // The rows in their order.
    IZKAInputHandler* const toolReady =
        own(new (kAllocBucket) ZKAInteractionModeSettingActivator(bus, toolReadyMode, general, player));
    // May be null, in which case neither the general rumble handler nor the looping one is made.
    IZKUForceFeedbackDevice* const device = forceFeedback.createForceFeedbackDeviceForPlayer(player);
    if (device != nullptr)
    {
        mpInputMgr->addInputHandler(own(new (kAllocBucket) ZKRumbleInputHandler(*device, state)));
    }
    // A null result means no analyzer for this player. Later code compares the player number with
    // mMotionInfos.size() and drops the motion-based tools.
    if (ZKCursorMotionInfo* const motion = mMotionInfos.addCursorMotionInfo())
    {
        mMotionAnalyzers.push_back(new (kAllocBucket) QXCursorMotionAnalyzer(state, mSimulationTime, *motion, mpCameras));
    }
    // Recorded for deletion here; mToolPlaneCursors, filled next, just gives later steps access by
    // player number and does not own it.
    auto* const toolPlane =
        own(new (kAllocBucket) ZKToolPlaneCursorLocationHandler(mSettings, mpCameras, mWindow, state));
    mToolPlaneCursors.push_back(toolPlane);
    // One map per player, shared between the cursor's ray picker and the build cursor switcher
    // below, so changing its collision layer changes what the cursor picks.
    ZKURefCountedPtr<IZKPropertyMap> const cursorPick(
        ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4)));
    if (cursorPick)
    {
        cursorPick->setProperty(kCollisionLayerToken, kCollisionLayerCollidesWithVisibleAndPicking,
                                static_cast<eAllocBucket>(4));
    }
    // Has to precede the code below that uses this player's finders, interaction trigger or pick
    // outputs, because this call creates them.
    IZKAInputHandler* const entityInteraction = createCursorPicking(bus, cursorPick, player);
    mListeners.push_back(new (kAllocBucket) QXInteractionModeSwitcher(*mInteractionModes[player], bus, player));
    // Swaps the layer in the shared pick map for the build cursor's layer. It is registered in the
    // build, delete, hose and smoke canister modes, so the other modes keep picking with the
    // visible-and-picking layer set above.
    IZKAInputHandler* const buildCursorSwitcher = own(new (kAllocBucket) ZKPropertySwitcherInputActivator(
        cursorPick, kCollisionLayerToken,
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucket, kCollisionLayerBuildCursor)));
    // Releasing A ends the rollover mode and returns the player to the general mode.
    IZKAInputHandler* const rolloverExit = own(new (kAllocBucket) ZKASetInputModeOnButtonReleaseHandler(
        bus, state, IALButton::Wii_A, ZKIM_GENERAL, player));
    IZKAInputHandler* const rolloverActivator = activator(rolloverMode);
    IZKAInputHandler* const specialTool =
        announcer(QXMessageTypes::SpecialToolModeEntered, QXMessageTypes::SpecialToolModeExited);
    IZKAInputHandler* const buildMessages =
        announcer(QXMessageTypes::BuildModeEntered, QXMessageTypes::BuildModeExited);
    IZKAInputHandler* const buildActivator = activator(buildMode);
    IZKAInputHandler* const buildButton = forwarder(QXMessageTypes::BuildNextItemInSlot);
    IZKAInputHandler* const deleteMessages =
        announcer(QXMessageTypes::DeleteModeEntered, QXMessageTypes::DeleteModeExited);
    IZKAInputHandler* const deleteActivator = activator(deleteMode);
    IZKAInputHandler* const deleteButton = forwarder(QXMessageTypes::DeleteItemInSlot);
    IZKAInputHandler* const scannerList = createToolList(bus, toolReady, scanningMode, player);
    IZKAInputHandler* const photoMessages =
        announcer(QXMessageTypes::PhotoModeEntered, QXMessageTypes::PhotoModeExited);
    // Tied to the device, so it is null for a player without force feedback; the two identifiers
    // name the events that start and stop the rumble.
    IZKAInputHandler* const loopingRumble =
        device != nullptr ? own(new (kAllocBucket) ZKLoopingRumbleHandler(
                                *device, ZKIdentifier(ZKStringToken("BeginContinuousRumbleHard")),
                                ZKIdentifier(ZKStringToken("EndContinuousRumbleHard"))))
                          : nullptr;
    // The soapy brush, the muddy hand and the brush use the same held mode, "groom", but each
    // needs a list of its own, as the modes are registered separately.
    IZKAInputHandler* const soapyList = createToolList(bus, toolReady, groomMode, player);
    IZKAInputHandler* const muddyList = createToolList(bus, toolReady, groomMode, player);
    IZKAInputHandler* const groomList = createToolList(bus, toolReady, groomMode, player);
    // The hose's own grass bits spawn while it is held, even at rest.
    IZKAInputHandler* const hoseList = createToolList(
        bus, toolReady, washMode, player,
        mpSurfaces != nullptr && static_cast<unsigned long>(player) < mMotionInfos.size()
            ? new (kAllocBucket) QXRolloverParticleSpawner(
                                    bus, mResources, state, mMotionInfos.get(player), *mRayPickOutputFinders[player],
                                    *mpSurfaces, kHoseRolloverParticlesToken, false)
            : nullptr);
    IZKAInputHandler* const magicMoment = activator(magicMomentMode);
    // Start as null because createCarryingHandlers sets them just when the services they need are
    // there.
    IZKAInputHandler* carry = nullptr;
    IZKAInputHandler* thrower = nullptr;
    createCarryingHandlers(bus, forceFeedback, player, carry, thrower);
    mListeners.push_back(new (kAllocBucket) QXOnCursorEffectListener(bus, *toolPlane, player));
    // Touching the world takes both the touch service and the delays; with either missing the
    // touch mode has no such handler.
    IZKAInputHandler* const touchMode =
        mpWorldTouches != nullptr && mpDelays != nullptr
            ? own(new (kAllocBucket) QXTouchModeTouchHandler(
                  bus, *mInteractionModes[player], state, player, mSettings, mSimulationTime,
                  dataMap(u"Input/TouchTheWorld.xml"), *mpWorldTouches, *mPointerInterpreters[player], *mpDelays,
                  nullptr))
            : nullptr;
    // Two conditions of different kinds: the data file has its required keys, and the world touch
    // service was supplied.
    IZKAInputHandler* const attack =
        mAttackPlayable && mpWorldTouches != nullptr
            ? own(new (kAllocBucket) QXAttackAnimalHandler(bus, *mpWorldTouches, mSimulationTime, state,
                                                           dataMap(u"Input/AttackAnimalHandler.xml")))
            : nullptr;
    IZKAInputHandler* const bubbleGun =
        mBubblesPlayable && mpBubbleGroup != nullptr && mpCameras != nullptr
            ? own(new (kAllocBucket) QXBubbleGunHandler(state, mSimulationTime, bus, mSettings, *mpCameras, *toolPlane,
                                                        *mpBubbleGroup, dataMap(u"Input/BubbleGun.xml")))
            : nullptr;
    // The button handler is recorded through own(), while the bottle handler added to it is not,
    // so it is reached through its parent.
    ZKButtonHeldInputHandler* const bottleButton = own(createButtonHeldHandler(player));
    bottleButton->addHandler(new (kAllocBucket) QXBottle(bus));

    // The mode table, mode by mode in the table's registration order.
    modes.addModeHandler(ZKIM_ATTACKMAGICMOMENT, attack);
    // Null without a force feedback device. The attack, bubble gun, touch, carry and throw
    // handlers can be null in the same way and are registered without a check, so addModeHandler
    // has to take a null handler.
    modes.addModeHandler(ZKIM_ATTACKMAGICMOMENT, loopingRumble);
    for (IZKAInputHandler* handler : {buildActivator, buildMessages, buildButton, buildCursorSwitcher})
    {
        modes.addModeHandler(ZKIM_BUILD, handler);
    }
    modes.addModeHandler(ZKIM_BOTTLE, bottleButton);
    modes.addModeHandler(ZKIM_BUBBLES, bubbleGun);
    for (IZKAInputHandler* handler : {deleteActivator, deleteMessages, deleteButton, buildCursorSwitcher})
    {
        modes.addModeHandler(ZKIM_DELETE, handler);
    }
    modes.addModeHandler(ZKIM_GROOM, groomList);
    modes.addModeHandler(ZKIM_MAGICMOMENT, magicMoment);
    modes.addModeHandler(ZKIM_MEDICALSCANNER, scannerList);
    modes.addModeHandler(ZKIM_MUDDYHAND, muddyList);
    modes.addModeHandler(ZKIM_MUDDYHAND, specialTool);
    modes.addModeHandler(ZKIM_PHOTO, photoMessages);
    modes.addModeHandler(ZKIM_HOSE, hoseList);
    modes.addModeHandler(ZKIM_HOSE, buildCursorSwitcher);
    modes.addModeHandler(ZKIM_ROLLOVER, rolloverExit);
    modes.addModeHandler(ZKIM_ROLLOVER, rolloverActivator);
    modes.addModeHandler(ZKIM_SMOKECANISTER, buildCursorSwitcher);
    modes.addModeHandler(ZKIM_SOAPYBRUSH, soapyList);
    modes.addModeHandler(ZKIM_TOUCH, touchMode);
    // The entity interaction handler is shared by every mode that touches entities.
    for (eZKInputMode const mode : {ZKIM_BUILD, ZKIM_DELETE, ZKIM_GENERAL, ZKIM_GROOM, ZKIM_MAGICMOMENT,
                                    ZKIM_MEDICALSCANNER, ZKIM_MUDDYHAND, ZKIM_HOSE, ZKIM_ROLLOVER, ZKIM_SOAPYBRUSH,
                                    ZKIM_TOUCH, ZKIM_TREASUREFINDER})
    {
        modes.addModeHandler(mode, entityInteraction);
    }
    // Made once and shared by the throw and using-object modes, like the thrower registered beside
    // it.
    IZKAInputHandler* const usingObject = createUsingObjectHandler(bus, player);
    for (eZKInputMode const mode : {ZKIM_THROW, ZKIM_USINGOBJECT})
    {
        modes.addModeHandler(mode, usingObject);
        modes.addModeHandler(mode, thrower);
    }
    // These four modes are outside the basic list; together with the addHandlerToBasicModes call
    // below, the tool-plane cursor is live in 24 modes.
    for (eZKInputMode const mode : {ZKIM_ROLLOVER, ZKIM_THROW, ZKIM_USINGOBJECT, ZKIM_TOUCH})
    {
        modes.addModeHandler(mode, toolPlane);
    }
    // Registered after the tool-plane cursor, whose handler the carry handler was constructed
    // with.
    for (eZKInputMode const mode : {ZKIM_THROW, ZKIM_USINGOBJECT})
    {
        modes.addModeHandler(mode, carry);
    }
    addHandlerToBasicModes(toolPlane, modes);
    // createLockOnHandlers takes the first input state and picking ray, so it is meaningful for
    // player 0 alone.
    if (player == 0)
    {
        createLockOnHandlers(bus, modes);
    }
    // A long press on the world in the hand's mode turns the hand into the rollover hand.
    modes.addModeHandler(ZKIM_GENERAL, own(new (kAllocBucket) QXInteractionsWithWorldHandler(
                                           bus, mSimulationTime, *mInteractionTriggers[player], state, player,
                                           dataMap(u"Input/TouchTheWorld.xml"))));
    if (mpWorldTouches != nullptr)
    {
        modes.addModeHandler(ZKIM_THROW, own(new (kAllocBucket) QXOnCursorTouchHandler(
                                             state, *mpWorldTouches, mSimulationTime,
                                             dataMap(u"Input/OnCursorTouch.xml"), player, mpSurfaces,
                                             *mEntityTrackers[player])));
    }
    modes.addModeHandler(ZKIM_PHOTO, own(new (kAllocBucket) QXPhotoInputHander(state, mCommandInterpreter,
                                                                               kCommandPrimary, bus, player)));
}

// The wobbler is optional and needs both the mesh modifiers and the player's motion info; null is
// passed on otherwise. It is given to the handler and not recorded in mAllHandlers.
IZKAInputHandler* QXInputInitializer::createUsingObjectHandler(IZKUMessageHandler& bus, int player)
{
    IZKRayPickOutputFinder const& finder = *mRayPickOutputFinders[player];
    QXRolloverEntityWobbler* const wobbler =
        mpMeshModifiers != nullptr && static_cast<unsigned long>(player) < mMotionInfos.size()
            ? new (kAllocBucket) QXRolloverEntityWobbler(mMotionInfos.get(player), finder, *mpMeshModifiers, 0.00001f)
            : nullptr;
    return own(new (kAllocBucket) QXInteractionUsingObjectHandler(bus, finder, player, *mRayPickOperators[player],
                                                                  mSettings, mpSurfaces, wobbler));
}

// Gives results through the two reference parameters and leaves them untouched when a service is
// missing, so the caller must set them to null beforehand. The tracker, the tool well spawner and
// the camera force controller are made in any case.
void QXInputInitializer::createCarryingHandlers(IZKUMessageHandler& bus, IZKUForceFeedbackManager& forceFeedback,
                                                int player, IZKAInputHandler*& carry, IZKAInputHandler*& thrower)
{
    auto* const tracker = new (kAllocBucket) ZKEntityTracker(mSettings);
    // Pushed for each player without condition, which keeps mEntityTrackers[player] valid for the
    // touch handler made later.
    mEntityTrackers.push_back(tracker);
    mListeners.push_back(new (kAllocBucket) QXToolWellObjectSpawner(bus, mSettings, *tracker, player));
    mForceFromCameraControllers.push_back(
        new (kAllocBucket) QXEntityApplyForceFromCameraController(bus, mSettings, mRayPickOutputs[player]));
    // Carrying is built on the constraints and throwing comes after it, so without constraints
    // both handlers stay null.
    if (mpConstraints == nullptr)
    {
        return;
    }
    carry = own(new (kAllocBucket) QXEntityOnCursorHandler(bus, forceFeedback, mSettings, *tracker, *mpConstraints,
                                                           *mToolPlaneCursors[player], player));
    // Throwing also needs cameras: a player can have a carry handler and no throw handler.
    if (mpCameras != nullptr)
    {
        thrower = own(new (kAllocBucket) QXThrowItemHandler(bus, *mpCameras, mSimulationTime,
                                                            dataMap(u"Throwing/ThrowData.xml"), *tracker,
                                                            *mInputStates[player], player,
                                                            *mPointerFreezers[player], mWindow));
    }
}

IZKAInputHandler* QXInputInitializer::createBasicIdleCursorSwitcher(IZKUMessageHandler& bus, int player,
                                                                  ZKURefCountedPtr<IZKPropertyMap> const& map,
                                                                  int opacity)
{
    return own(new (kAllocBucket) QXInputModeCursorSwitcher(map, bus, player, opacity));
}

// This switcher has a command interpreter of its own, so the bindings made by bindToolCommands do
// not apply to it. The same two primary triggers are added here; without them the held cursor
// would not react to the action button.
IZKAInputHandler* QXInputInitializer::createPrimaryButtonHeldCursorSwitcher(
    IZKUMessageHandler& bus, int player, ZKURefCountedPtr<IZKPropertyMap> const& map)
{
    auto* const switcher = new (kAllocBucket) QXKeyHeldCursorSwitcher(*mInputStates[player], map, bus, player);
    switcher->getCommandInterpreter().addCommandTrigger(kCommandPrimary, IALButton::Wii_A);
    switcher->getCommandInterpreter().addCommandTrigger(kCommandPrimary, static_cast<IALButton>(256));
    return own(switcher);
}

// Each mode's cursors in the mode table's order: a mode cursor pushes the mode's idle cursor while
// the mode is live, a key-held cursor the tool's active cursor while the action button is held.
void QXInputInitializer::createCursorSwitchers(IZKUMessageHandler& bus, int player)
{
    ZKAInputModeMgr& modes = *mModeMgrs[player];
    // Takes the position kept by the player's tool-plane cursor, so createPlayerHandlers must have
    // run. It goes into mScreenCursors instead of own() because the destructor deletes the screen
    // cursors before the input manager, and mAllHandlers after it.
    auto* const screenCursor = new (kAllocBucket) ZKA2DScreenCursorHandler(
        *mpInputMgr, bus, mSettings, mResources, *mInputStates[player], mToolPlaneCursors[player]->getPosition(), player);
    mScreenCursors.push_back(screenCursor);
    modes.addModeHandler(ZKIM_TOUCH, own(new (kAllocBucket) ZKAScreenCursorHideHandler(*screenCursor, mSimulationTime)));
    // Each call makes a separate switcher for one mode from that mode's data map; the last
    // argument is the opacity passed to it.
    auto const idle = [&](int mode, char16_t const* file, int opacity)
    { modes.addModeHandler(mode, createBasicIdleCursorSwitcher(bus, player, dataMap(file), opacity)); };
    auto const held = [&](int mode, char16_t const* file)
    { modes.addModeHandler(mode, createPrimaryButtonHeldCursorSwitcher(bus, player, dataMap(file))); };
    idle(ZKIM_ROLLOVER, u"Input/RolloverMode.xml", 100);
    // The build cursor begins at the listener's dimmed value, and the opacity listener registered
    // next for the same mode takes it from there.
    idle(ZKIM_BUILD, u"Input/BuildMode.xml", QXBuildModeCursorOpacityListener::kDimmed);
    modes.addModeHandler(ZKIM_BUILD, own(new (kAllocBucket) QXBuildModeCursorOpacityListener(bus, player)));
    idle(ZKIM_DELETE, u"Input/DeleteMode.xml", 100);
    idle(ZKIM_INACTIVE, u"Input/InactiveMode.xml", 40);
    // One switcher is shared by three modes, so it is created outside the loop and recorded once.
    IZKAInputHandler* const general =
        createBasicIdleCursorSwitcher(bus, player, dataMap(u"Input/GeneralMode.xml"), 100);
    for (eZKInputMode const mode : {ZKIM_GENERAL, ZKIM_MAGICMOMENT, ZKIM_ATTACKMAGICMOMENT})
    {
        modes.addModeHandler(mode, general);
    }
    idle(ZKIM_PHOTO, u"Input/Camera.xml", 100);
    // The toys that call out on the action button: the animal caller, the repellent and the poop
    // vacuum's own call.
    auto const sender = [&](int mode, unsigned int message, char const* sound)
    {
        // Without a sound manager no handler is registered at all, so the tool's message is not
        // sent by it either.
        if (mpSounds != nullptr)
        {
            modes.addModeHandler(mode, own(new (kAllocBucket) QXSendMessageAndPlaySoundInputHandler(
                                           *mInputStates[player], bus, *mpSounds, message, ZKStringToken(sound))));
        }
    };
    sender(ZKIM_ANIMALCALLER, JVRMsg::AnimalCallerActivated, "Play_Toy_AnimalCaller");
    sender(ZKIM_ANIMALREPELLENT, JVRMsg::AnimalRepellentActivated, "Play_Toy_AnimalRepellent");
    for (auto const& [mode, file] : {std::pair{ZKIM_ANIMALCALLER, u"Input/AnimalCaller.xml"},
                                     std::pair{ZKIM_ANIMALREPELLENT, u"Input/AnimalRepellent.xml"},
                                     std::pair{ZKIM_BOTTLE, u"Input/Bottle.xml"}})
    {
        idle(mode, file, 100);
        held(mode, file);
    }
    // The bubble gun has an idle cursor but no held one, unlike the toys in the loop above.
    idle(ZKIM_BUBBLES, u"Input/BubbleGun.xml", 100);
    held(ZKIM_GROOM, u"Input/Brush.xml");
    idle(ZKIM_GROOM, u"Input/Brush.xml", 100);
    idle(ZKIM_HOSE, u"Input/Hose.xml", 100);
    held(ZKIM_HOSE, u"Input/Hose.xml");
    // Every player but the first gets a handler with opacity 40 in the modal mode, in addition to
    // the idle cursor that all players get below.
    if (player != 0)
    {
        modes.addModeHandler(ZKIM_MODAL, own(new (kAllocBucket) QXModalOpacityHandler(bus, player, 40)));
    }
    // Uses the hand-made idle map, which is released at the end of initialisation, so this call
    // cannot be moved after that.
    modes.addModeHandler(ZKIM_MODAL, createBasicIdleCursorSwitcher(bus, player, mIdleMap, 100));
    for (auto const& [mode, file] : {std::pair{ZKIM_MUDDYHAND, u"Input/MuddyHand.xml"},
                                     std::pair{ZKIM_POOPVAC, u"Input/PoopVac.xml"},
                                     std::pair{ZKIM_ANIMALSLEEPTOOL, u"Input/HypnoHand.xml"},
                                     std::pair{ZKIM_SMOKECANISTER, u"Input/SmokeCanister.xml"},
                                     std::pair{ZKIM_SOAPYBRUSH, u"Input/SoapyBrush.xml"},
                                     std::pair{ZKIM_TREASUREFINDER, u"Input/TreasureFinder.xml"}})
    {
        idle(mode, file, 100);
        held(mode, file);
    }
    sender(ZKIM_POOPVAC, JVRMsg::PoopVacActivated, "");
}

// Can be called again with another manager: the old cursor manager is deleted before a new one is
// built. The pointer is set to null in between because initializeCursorStacks may build nothing,
// and the destructor would otherwise delete the old one again. The interface manager itself is not
// owned here.
void QXInputInitializer::setUIManager(QXUIManager* ui)
{
    delete mpCursorManager;
    mpCursorManager = nullptr;
    mpUIManager = ui;
    initializeCursorStacks(getMessageHandler());
}

// Needs both the interface manager and its GUI manager. If either is absent there is no cursor
// manager until setUIManager is called again.
void QXInputInitializer::initializeCursorStacks(IZKUMessageHandler& bus)
{
    if (mpUIManager != nullptr && mpUIManager->getGUIManager() != nullptr)
    {
        mpCursorManager =
            new (kAllocBucket) ZKUICursorManager(bus, *mpUIManager->getGUIManager(), mResources, mPlayers);
    }
}

// Builds the player's picking chain: a ray from the input state and cameras, a picker that casts
// it, two finders reading the picker, and a trigger acting on what is found. The returned handler
// drives the trigger and is not yet in any mode; the caller registers it. Each part goes into a
// list, so other steps can find it by player number.
IZKAInputHandler* QXInputInitializer::createCursorPicking(IZKUMessageHandler& bus,
                                                          ZKURefCountedPtr<IZKPropertyMap> const& cursorPick,
                                                          int player)
{
    IIALInputState const& state = *mInputStates[player];
    auto* const ray = new (kAllocBucket) ZKCursorPickingRay(state, mpCameras);
    mPickingRays.push_back(ray);
    // Receives the shared pick map itself, which lets the build cursor switcher affect this picker
    // later.
    auto* const picker = new (kAllocBucket) QXCursorRayPicker(*ray, mSettings, mGUIDs.generateID(), cursorPick);
    mCursorRayPickers.push_back(picker);
    mClosestEntityFinders.push_back(new (kAllocBucket) QXClosestEntityUnderCursorFinder(*picker));
    auto* const finder = new (kAllocBucket) QXRayPickOutputFinder(*picker);
    mRayPickOutputFinders.push_back(finder);
    // Adds this player's output slot; the setter created next is given it through back(), so the
    // two steps belong together.
    mRayPickOutputs.emplace_back();
    // Added straight to the input manager and not to a mode, so the player's outputs are kept up
    // to date in whichever mode is live.
    mpInputMgr->addInputHandler(own(new (kAllocBucket) QXInteractableRayPickOutputSetter(
        mRayPickOutputs.back(), *finder, *mRayPickOperators[player])));
    auto* const trigger = new (kAllocBucket)
        ZKInteractionTrigger(*finder, *mInteractionModes[player], bus, player, *mRayPickOperators[player], mpSurfaces);
    mInteractionTriggers.push_back(trigger);
    // The interaction parameters are the one map loaded for all players, while the trigger belongs
    // to this player.
    return own(new (kAllocBucket)
                   ZKAEntityInteractionInputHandler(state, mSimulationTime, mInteractionParameters, *trigger));
}
