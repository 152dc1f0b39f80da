#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"
#include "core/platform/IIALScreenCoordsModifier.h"
#include "entity/IZKRayPickOutputFinder.h"
#include "physics/ZKRayPickOutput.h"
#include "input/ZKAInputModeMgr.h"
#include "input/ZKAInputStateFactory.h"
#include "input/ZKCursorMotionInfoContainer.h"
#include "entity/particle/ZKParticleSystemLoader.h"
#include "input/ZKInputCommandInterpreter.h"
#include "resource/ZKSettingParameterizationHandler.h"
#include "resource/ZKSettingParameterizedLoader.h"

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

class IIALInputState;
class IPALInputEventListener;
class IQXSettingManager;
class ISALReportWriter;
class IZKAInputHandler;
class IZKCurrentSettingPropertyMapFetcher;
class IZKEntityRayPickerFactory;
class IZKErrorHandler;
class QXBrushGroomingHandlerFactory;
class QXBrushPositionerFactory;
class IZKSoundManager;
class ZKASymptomManagerMap;
class IZKPropertyMap;
class IZKRCameraMgr;
class IZKSoundEmitterManager;
class IZKSoundManager;
class QXGameUISoundResponder;
class QXToolInputHandlerFactory;
class ZKEntityMeshTransformModifier;
class ZKSurfaceTypeAttributeMapper;
class IZKUForceFeedbackManager;
class IZKPhysicsConstraintFactory;
class QXEntityApplyForceFromCameraController;
class ZKEntityTracker;
class IZKWorldTouchFactory;
class IZKCollisionGroup;
class ZKADelayTimer;
class QXClosestEntityUnderCursorFinder;
class QXCursorMotionAnalyzer;
class ZKToolPlaneCursorLocationHandler;
class QXCursorRayPicker;
class QXRayPickOutputFinder;
class ZKCursorPickingRay;
class ZKInteractionModeType;
class ZKInteractionTrigger;
class IZKUInputConfigurer;
class IZKUInputConfigurerFactory;
class IZKUMessageFactory;
class IQXBuildEvaluator;
class IZKUResourceManager;
class IZKUGUIDGenerator;
class ZKAInputMgr;
class ZKAWindow;
class ZKPointerFreezer;
class ZKPointerInterpreter;
class ZKButtonHeldInputHandler;
class QXUIManager;
class ZKA2DScreenCursorHandler;
class ZKUICursorManager;
class ZKIdentifier;
class ZKUKeyToMessageMap;
class ZKUResourceName;
class ZKUTimekeeper;
struct RALSetupInfo;

// The root of the game's input: per player an input state, the listener that fills it from the
// remotes, a pointer interpreter, a pointer freezer and an input mode manager; the one input
// manager all players share; the mode listeners and the tool well; the shared tool commands; the
// hotkeys; and every input handler of every mode, registered into the modes in which it is live.
// A tool is switched by switching its player's mode.
class QXInputInitializer : public ZKUListener, public IZKUpdateable
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
    // The tool commands every tool tests.
    static constexpr int kCommandPrimary = 0;
    static constexpr int kCommandSecondary = 1;

    struct Services
    {
        IZKUResourceManager& resources;
        IZKUMessageHandler& bus;
        IZKUMessageFactory& messageFactory;
        ZKAWindow& window;
        RALSetupInfo const& setupInfo;
        // The game-simulation timekeeper: its time ends each player's input frame.
        ZKUTimekeeper const& simulationTime;
        IZKUGUIDGenerator& guids;
        ISALReportWriter& report;
        // The exit button asks it for the current setting's type.
        IQXSettingManager const& settings;
        IZKUForceFeedbackManager& forceFeedback;
        IZKUInputConfigurerFactory const& inputConfigurers;
        // For the per-setting overrides of the tools' data files.
        ZKPropertyKeyToTypeMap const& keyTypes;
        IZKCurrentSettingPropertyMapFetcher const& currentSetting;
        int players;
        // Automated runs read no input.
        bool automate;
        // The cursors pick through its current camera; without one nothing is under any cursor.
        IZKRCameraMgr const* cameras = nullptr;
        // The care tools rest on the animals through them; without them and the cameras there are
        // no care tools.
        IZKEntityRayPickerFactory const* rayPickers = nullptr;
        IZKErrorHandler* errors = nullptr;
        // Carrying on the pointer pins bodies with its constraints; without it nothing is carried.
        IZKPhysicsConstraintFactory* constraints = nullptr;
        // The rollover tools play through it; without it, the cameras and errors there are none.
        IZKSoundManager* sound = nullptr;
        // With the sound it plays the sounds entities name in their data; without both, none.
        IZKSoundEmitterManager* soundEmitters = nullptr;
        // The wobblers bend meshes through it; without it there are none.
        ZKEntityMeshTransformModifier* meshModifiers = nullptr;
        // The rollover particles find effects through it; without it there are none.
        ZKSurfaceTypeAttributeMapper const* surfaces = nullptr;
        // The animals' symptoms, which the medical scanner finds and cures; without them there is
        // no scanner.
        ZKASymptomManagerMap* symptoms = nullptr;
        // The remote's gestures on touched objects, and the timer that shows their marker; without
        // both there is no touch mode.
        IZKWorldTouchFactory const* worldTouches = nullptr;
        ZKADelayTimer* delays = nullptr;
        // The group every bubble collides in, given to the root; without it there is no bubble gun.
        IZKCollisionGroup* bubbleGroup = nullptr;
        // Build mode's evaluator, which the matching-tag build and the smoke canister ask; without
        // it those two are not built.
        IQXBuildEvaluator const* builds = nullptr;
    };

    explicit QXInputInitializer(Services const& services);
    ~QXInputInitializer() override;
    QXInputInitializer(QXInputInitializer const&) = delete;
    QXInputInitializer& operator=(QXInputInitializer const&) = delete;

    // Once a frame: pointers, handlers, the end of every player's input frame, then the UI manager.
    void update() override;
    // The UI manager, which ends every input frame, and over its GUI the players' cursor stacks;
    // null for none, which also drops the cursor stacks.
    void setUIManager(QXUIManager* ui);
    // A setting's load finished: every entity tracker forgets its entities.
    void reset();
    // Takes a handler built elsewhere (null is ignored): live in player 0's basic modes (the free
    // camera's pad), reinitialized when a setting is activated, deleted with the input root.
    void adoptBasicModesHandler(IZKAInputHandler* handler);
    // Takes the stage-view camera's pointer handlers (either may be null), player 0's: both live in
    // its basic modes and the rollover hand's, the panner also while throwing; so the view keeps
    // still behind modal screens, while touching, carrying and in the animal editor.
    void adoptStageViewHandlers(IZKAInputHandler* panner, IZKAInputHandler* zoomer);
    // Takes the animal editor's turntable (null is ignored), player 0's: live in the animal editor's
    // mode.
    void adoptEditorRotator(IZKAInputHandler* rotator);
    // On SettingActivated every handler is reinitialized.
    void processMessage(ZKUMessage const& message) override;

    int getNumPlayers() const { return mPlayers; }
    IIALInputState& getInputState(int player) const { return *mInputStates[player]; }
    ZKAInputMgr& getInputMgr() const { return *mpInputMgr; }
    ZKInputCommandInterpreter const& getCommandInterpreter() const { return mCommandInterpreter; }
    ZKPointerFreezer& getPointerFreezer(int player) const { return *mPointerFreezers[player]; }
    ZKPointerInterpreter& getPointerInterpreter(int player) const { return *mPointerInterpreters[player]; }
    ZKAInputModeMgr& getInputModeMgr(int player) const { return *mModeMgrs[player]; }
    // The physics configuration's "PenetrationKillEnabled", for the collision utilities; null
    // without a physics configuration.
    bool* getPenetrationKillFlag() const;
    // The data files loaded, of the 24 the tools read.
    int getDataMapsLoaded() const { return mDataMapsLoaded; }
    // What lies under the player's cursor, this frame.
    QXCursorRayPicker const& getCursorRayPicker(int player) const { return *mCursorRayPickers[player]; }
    QXClosestEntityUnderCursorFinder const& getClosestEntityFinder(int player) const
    {
        return *mClosestEntityFinders[player];
    }
    // The entity the player's cursor interacts with, and the player's interaction mode.
    ZKInteractionTrigger& getInteractionTrigger(int player) const { return *mInteractionTriggers[player]; }
    ZKInteractionModeType& getInteractionMode(int player) const { return *mInteractionModes[player]; }
    // Where the player's tools act, and how the player's pointer moved last frame.
    ZKToolPlaneCursorLocationHandler const& getToolPlaneCursor(int player) const { return *mToolPlaneCursors[player]; }
    // What the player carries on the pointer, shared by the carrying and throwing handlers.
    ZKEntityTracker& getEntityTracker(int player) const { return *mEntityTrackers[player]; }
    // Whether the player's 2-D cursor is shown, one per player.
    ZKA2DScreenCursorHandler* const* getScreenCursors() const { return mScreenCursors.data(); }
    IIALInputState* const* getInputStates() const { return mInputStates.data(); }
    ZKAInputModeMgr* const* getInputModeMgrs() const { return mModeMgrs.data(); }
    // Null until the UI manager is set.
    ZKUICursorManager const* getCursorManager() const { return mpCursorManager; }
    ZKCursorMotionInfoContainer const& getCursorMotionInfos() const { return mMotionInfos; }
    // Each player's pick under the pointer, in player order.
    std::span<ZKRayPickOutput const> getRayPickOutputs() const { return mRayPickOutputs; }
    // The overrides of the current setting, for the data sets that other services read.
    ZKSettingParameterizationHandler& getParameterizationHandler() { return mParameterization; }
    // Loads data whose values follow the current setting's overrides.
    ZKSettingParameterizedLoader& getParameterizedLoader() { return mParameterizedLoader; }
    // The game's UI sound responder, for the UI manager to own; null without sound or once taken.
    QXGameUISoundResponder* takeGameUISoundResponder() { return std::exchange(mpGameUISounds, nullptr); }

private:
    QXUIManager* mpUIManager = nullptr;
    template <class T> using List = std::vector<T*, ZKAllocator<T*, kAllocBucket>>;
    // Without a platform window there is nothing to clamp to.
    class Unclamped : public IIALScreenCoordsModifier
    {
    public:
        void modifyScreenCoords(int&, int&) const override {}
    };

    void createPlayerInputSets(ZKAWindow& window, RALSetupInfo const& setupInfo, IZKUGUIDGenerator& guids,
                               bool automate);
    void createHotkeyHandlers(IZKUMessageHandler& bus, IQXSettingManager const& settings);
    void createExitButtonHandlers(IQXSettingManager const& settings, IZKUMessageHandler& bus);
    ZKUKeyToMessageMap* createMessageMap(char16_t const* file);
    void sendInputConfiguration(IZKUMessageHandler& bus);
    void createModeListeners(IZKUMessageHandler& bus);
    void bindToolCommands();
    void initializeInputHandling(IZKUMessageHandler& bus, IZKUForceFeedbackManager& forceFeedback);
    void loadDataMaps();
    void applyPenetrationKillFlag();
    void createPlayerHandlers(IZKUMessageHandler& bus, IZKUForceFeedbackManager& forceFeedback, int player);
    // The player's cursor picking, its interaction trigger and its entity interaction handler.
    IZKAInputHandler* createCursorPicking(IZKUMessageHandler& bus, ZKURefCountedPtr<IZKPropertyMap> const& cursorPick,
                                          int player);
    ZKURefCountedPtr<IZKPropertyMap> createSettingParameterizedPropertyMap(ZKUResourceName const& name);
    // Whether the loaded data file holds every key; each missing one is reported.
    bool hasRequiredKeys(char16_t const* file, std::initializer_list<ZKPropertyKey const*> keys);
    // The loaded data file of that name; an empty map for a name the tools do not read.
    ZKURefCountedPtr<IZKPropertyMap> dataMap(char16_t const* file) const;
    // The player's mode cursors and key-held cursors, registered into their modes; the screen
    // cursor and its hide handler.
    void createCursorSwitchers(IZKUMessageHandler& bus, int player);
    IZKAInputHandler* createBasicIdleCursorSwitcher(IZKUMessageHandler& bus, int player,
                                                    ZKURefCountedPtr<IZKPropertyMap> const& map, int opacity);
    IZKAInputHandler* createPrimaryButtonHeldCursorSwitcher(IZKUMessageHandler& bus, int player,
                                                            ZKURefCountedPtr<IZKPropertyMap> const& map);
    void initializeCursorStacks(IZKUMessageHandler& bus);
    // Joins the all-handlers set, which deletes it.
    template <class T> T* own(T* handler);
    ZKButtonHeldInputHandler* createButtonHeldHandler(int player);
    // firstHeld (when not null) runs while held before the mode switch.
    IZKAInputHandler* createToolList(IZKUMessageHandler& bus, IZKAInputHandler* toolReady,
                                     ZKIdentifier const& heldMode, int player, IZKAInputHandler* firstHeld = nullptr);
    void addHandlerToBasicModes(IZKAInputHandler* handler, ZKAInputModeMgr& manager);
    void createLockOnHandlers(IZKUMessageHandler& bus, ZKAInputModeMgr& modes);
    // The player's rollover particles and wobblers, and the tools that act on what the pointer
    // rests on, into their modes; each kind only with the services it rests on.
    void createRolloverTools(IZKUMessageHandler& bus, int player);
    void createRolloverTools(IZKUMessageHandler& bus, QXToolInputHandlerFactory& factory, int player);
    // The tool's particles at the cursor and where its ray hits, while the action button is held.
    void loadCursorParticles(IZKUMessageHandler& bus, ZKURefCountedPtr<IZKPropertyMap> const& map, int mode,
                             int player);
    // The player's brush tools (petting, grooming, hose, scanner) and inspection cursor into their
    // modes; none without the services they rest on.
    void createBrushTools(IZKUMessageHandler& bus, IZKUForceFeedbackManager& forceFeedback, int player);
    // The player's pushing, carrying and throwing: the force applier, and the on-cursor and throw
    // handlers (null without a constraint factory, and the throw handler without cameras).
    void createCarryingHandlers(IZKUMessageHandler& bus, IZKUForceFeedbackManager& forceFeedback, int player,
                                IZKAInputHandler*& carry, IZKAInputHandler*& thrower);
    // What the object on the player's cursor meets, with its own light wobbler.
    IZKAInputHandler* createUsingObjectHandler(IZKUMessageHandler& bus, int player);
    template <class T> static void deleteAll(List<T>& list);

    int mPlayers;
    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucket>> mPlayerGUIDs;
    List<IIALInputState> mInputStates;
    List<IPALInputEventListener> mInputEventListeners;
    List<ZKPointerInterpreter> mPointerInterpreters;
    List<ZKPointerFreezer> mPointerFreezers;
    ZKAInputStateFactory mInputStateFactory;
    ZKAInputMgr* mpInputMgr = nullptr;
    ZKAInputModeMgrList mModeMgrs;
    List<ZKUListener> mListeners;
    List<IZKAInputHandler> mAllHandlers;
    List<ZKUKeyToMessageMap> mKeyMaps;
    IIALScreenCoordsModifier* mpScreenCoordsModifier = nullptr;
    Unclamped mUnclamped;
    IZKUResourceManager& mResources;
    IZKUMessageFactory& mMessageFactory;
    ZKUTimekeeper const& mSimulationTime;
    ISALReportWriter& mReport;
    IZKUInputConfigurer* mpInputConfigurer = nullptr;
    ZKSettingParameterizationHandler mParameterization;
    ZKSettingParameterizedLoader mParameterizedLoader;
    ZKInputCommandInterpreter mCommandInterpreter;
    IZKRCameraMgr const* mpCameras;
    IQXSettingManager const& mSettings;
    IZKUGUIDGenerator& mGUIDs;
    IZKWorldTouchFactory const* mpWorldTouches;
    ZKADelayTimer* mpDelays;
    IZKCollisionGroup* mpBubbleGroup;
    // The attack data names its operator and swipe strength, the bubble gun's its bubbles.
    bool mAttackPlayable = false;
    bool mBubblesPlayable = false;
    ZKURefCountedPtr<IZKPropertyMap> mInteractionParameters;
    List<ZKInteractionModeType> mInteractionModes;
    List<ZKCursorPickingRay> mPickingRays;
    List<QXCursorRayPicker> mCursorRayPickers;
    List<QXRayPickOutputFinder> mRayPickOutputFinders;
    List<QXClosestEntityUnderCursorFinder> mClosestEntityFinders;
    List<ZKInteractionTrigger> mInteractionTriggers;
    ZKAWindow const& mWindow;
    ZKCursorMotionInfoContainer mMotionInfos;
    List<QXCursorMotionAnalyzer> mMotionAnalyzers;
    List<ZKToolPlaneCursorLocationHandler> mToolPlaneCursors;
    List<ZKEntityTracker> mEntityTrackers;
    List<QXEntityApplyForceFromCameraController> mForceFromCameraControllers;
    // Each player's pick under the pointer, for the force appliers; reserved once, so the
    // references handed out stay valid.
    std::vector<ZKRayPickOutput, ZKAllocator<ZKRayPickOutput, kAllocBucket>> mRayPickOutputs;
    IZKPhysicsConstraintFactory* mpConstraints;
    List<ZKA2DScreenCursorHandler> mScreenCursors;
    ZKUICursorManager* mpCursorManager = nullptr;
    // The tools' data files in the order they are read; the idle map feeds the modal cursor.
    std::vector<ZKURefCountedPtr<IZKPropertyMap>, ZKAllocator<ZKURefCountedPtr<IZKPropertyMap>, kAllocBucket>>
        mDataMaps;
    ZKURefCountedPtr<IZKPropertyMap> mIdleMap;
    // Each player's ray-pick operators, owned with the lists.
    List<IZKRayPickOutputFinder::Operators> mRayPickOperators;
    // The physics configuration, kept for its flag.
    ZKURefCountedPtr<IZKPropertyMap> mPhysicsConfig;
    int mDataMapsLoaded = 0;
    // Both null without cameras, ray pickers, errors or sounds.
    QXBrushPositionerFactory* mpBrushPositioners = nullptr;
    QXBrushGroomingHandlerFactory* mpGroomingFactory = nullptr;
    IZKErrorHandler* mpErrors = nullptr;
    ZKParticleSystemLoader mParticleLoader;
    ZKEntityMeshTransformModifier* mpMeshModifiers;
    ZKSurfaceTypeAttributeMapper const* mpSurfaces;
    // Null without sound, cameras or errors.
    QXToolInputHandlerFactory* mpToolFactory = nullptr;
    IZKSoundManager* mpSounds = nullptr;
    // Until the UI manager takes it over.
    QXGameUISoundResponder* mpGameUISounds = nullptr;
    ZKASymptomManagerMap* mpSymptoms = nullptr;
};
