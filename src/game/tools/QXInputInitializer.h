#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"
#include "core/platform/IIALScreenCoordsModifier.h"
#include "input/ZKAInputStateFactory.h"
#include "input/ZKInputCommandInterpreter.h"

#include <vector>

class IIALInputState;
class IPALInputEventListener;
class ISALReportWriter;
class IZKAInputHandler;
class IZKUMessageFactory;
class IZKUResourceManager;
class IZKUGUIDGenerator;
class ZKAInputMgr;
class ZKAWindow;
class ZKPointerFreezer;
class ZKPointerInterpreter;
class ZKUKeyToMessageMap;
class ZKUTimekeeper;
struct RALSetupInfo;

// The root of the game's input: per player an input state, the listener that fills it from the
// remotes, a pointer interpreter and a pointer freezer; the one input manager all players share;
// the shared tool commands; and the hotkeys. The global hotkeys are live in every mode. Objects
// whose services do not stand yet (input modes, tools, cursors, the UI manager) are not built; the
// start-up line "Input handlers waiting: ..." names them.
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
        int players;
        // Automated runs read no input.
        bool automate;
    };

    explicit QXInputInitializer(Services const& services);
    ~QXInputInitializer() override;
    QXInputInitializer(QXInputInitializer const&) = delete;
    QXInputInitializer& operator=(QXInputInitializer const&) = delete;

    // Once a frame: pointers, handlers, the end of every player's input frame, then the UI manager.
    void update() override;
    // The UI manager, which ends every input frame; null for none.
    void setUIManager(IZKUpdateable* ui) { mpUIManager = ui; }
    // A setting's load finished.
    void reset() {}
    // Takes a handler built elsewhere (null is ignored): live from the next update in every mode,
    // reinitialized when a setting is activated, deleted with the input root.
    void adoptHandler(IZKAInputHandler* handler);
    // On SettingActivated every handler is reinitialized.
    void processMessage(ZKUMessage const& message) override;

    int getNumPlayers() const { return mPlayers; }
    IIALInputState& getInputState(int player) const { return *mInputStates[player]; }
    ZKAInputMgr& getInputMgr() const { return *mpInputMgr; }
    ZKInputCommandInterpreter const& getCommandInterpreter() const { return mCommandInterpreter; }
    ZKPointerFreezer& getPointerFreezer(int player) const { return *mPointerFreezers[player]; }
    // What was not built for want of its services, for the start-up line.
    static char const* getWaitingNames();

private:
    IZKUpdateable* mpUIManager = nullptr;
    template <class T> using List = std::vector<T*, ZKAllocator<T*, kAllocBucket>>;
    // Without a platform window there is nothing to clamp to.
    class Unclamped : public IIALScreenCoordsModifier
    {
    public:
        void modifyScreenCoords(int&, int&) const override {}
    };

    void createPlayerInputSets(ZKAWindow& window, RALSetupInfo const& setupInfo, IZKUGUIDGenerator& guids,
                               bool automate);
    void createHotkeyHandlers(IZKUMessageHandler& bus);
    ZKUKeyToMessageMap* createMessageMap(char16_t const* file);
    void bindToolCommands();
    template <class T> static void deleteAll(List<T>& list);

    int mPlayers;
    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucket>> mPlayerGUIDs;
    List<IIALInputState> mInputStates;
    List<IPALInputEventListener> mInputEventListeners;
    List<ZKPointerInterpreter> mPointerInterpreters;
    List<ZKPointerFreezer> mPointerFreezers;
    ZKAInputStateFactory mInputStateFactory;
    ZKAInputMgr* mpInputMgr = nullptr;
    List<IZKAInputHandler> mAllHandlers;
    List<ZKUKeyToMessageMap> mKeyMaps;
    IIALScreenCoordsModifier* mpScreenCoordsModifier = nullptr;
    Unclamped mUnclamped;
    IZKUResourceManager& mResources;
    IZKUMessageFactory& mMessageFactory;
    ZKUTimekeeper const& mSimulationTime;
    ISALReportWriter& mReport;
    ZKInputCommandInterpreter mCommandInterpreter;
};
