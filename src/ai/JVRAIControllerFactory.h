#pragma once
#include "ai/IJVRAISubControllerFactory.h"
#include "ai/JVRAIController.h"
#include "ai/JVRVariableTableControllerFactory.h"
#include "core/string/ZKString.h"
#include "entity/IZKControllerFactory.h"

#include <memory>

class IJVRBehaviorStateMachineFactory;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKCurrentSettingPropertyMapFetcher;
class IZKUTimekeeper;
class ZKAEntityGroupIDMapper;
class ZKAUnlockManager;
class ZKWorldToScreenCalculator;
class ISALReportWriter;
class ZKPropertyKey;

// Makes the AI controllers of "AIController" animals. The list, in update order: perception,
// behaviour state machine, emotion, trust, energy, variable table, performance, then the
// attention-event reactions and head-look when the description holds their maps, then movement.
// An animal without "VariableTable" or "PerceptionInfoContainer", or a description without
// "BehaviorControllerManagerDescription", gets no controller (reported, naming the entity).
class JVRAIControllerFactory final : public IZKControllerFactory
{
public:
    // The rows whose subsystems stand elsewhere; a null row is left out of every list.
    struct StagedRows
    {
        // Staged: the perception subsystem (with the attention model).
        IJVRAISubControllerFactory* perception = nullptr;
        // Staged: the emotion-display subsystem.
        IJVRAISubControllerFactory* emotion = nullptr;
        // Staged: the trust subsystem.
        IJVRAISubControllerFactory* trust = nullptr;
        // Staged: the energy subsystem.
        IJVRAISubControllerFactory* energy = nullptr;
        // Staged: the performance subsystem.
        IJVRAISubControllerFactory* performance = nullptr;
        // Staged: the attention-event reaction subsystem.
        IJVRAISubControllerFactory* attentionEventReactions = nullptr;
        // Staged: the head-look subsystem.
        IJVRAISubControllerFactory* headlook = nullptr;
        // Staged: the movement subsystem.
        IJVRAISubControllerFactory* movement = nullptr;
        // The parts run after the list: environmental response and analysis.
        IJVRAISubControllerFactory* environmentalResponse = nullptr;
        IJVRAISubControllerFactory* environmentalAnalysis = nullptr;
    };

    // What the animal's inner state is built with: trust and energy rows (unless staged rows
    // give them) and the needs place. groups (may be null) names the favourites' descriptions.
    // The thought bubbles' place is filled when unlocks, screen and setting are all given; the
    // animal's developer-text lines when the screen is.
    struct InnerState
    {
        IZKUTimekeeper const& time;
        ZKAEntityGroupIDMapper const* groups = nullptr;
        ZKAUnlockManager const* unlocks = nullptr;
        ZKWorldToScreenCalculator const* screen = nullptr;
        IZKCurrentSettingPropertyMapFetcher const* setting = nullptr;
    };

    // reports (may be null) receives the state and behaviour lines of the animals' AI. Without
    // staged rows every staged row is left out; without the inner state so are trust, energy and
    // the needs.
    JVRAIControllerFactory(IJVRBehaviorStateMachineFactory& stateMachines, IZKUGUIDGenerator& guids,
                           IZKErrorHandler& errors, ISALReportWriter* reports);
    JVRAIControllerFactory(IJVRBehaviorStateMachineFactory& stateMachines, IZKUGUIDGenerator& guids,
                           IZKErrorHandler& errors, ISALReportWriter* reports, StagedRows const& staged,
                           InnerState const* inner = nullptr);
    ~JVRAIControllerFactory() override;

    IZKController* createController(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

    // The simple variant's list: the state machine, then head-look when the description holds its map;
    // its own parts are those of the full controller.
    JVRAIController* createSimpleController(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                            ZKURefCountedPtr<IZKPropertyMap> description);

private:
    struct Animal;

    // False, reported, when the animal or its description lacks what every AI needs.
    bool readAnimal(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> const& description,
                    Animal& out) const;
    // The list being built and its entries' names, for the report.
    struct Built
    {
        JVRAIController::List list;
        ZKString names;
        // Null is left out.
        void add(IZKUpdateable* controller, char const* name);
    };

    // The row's sub-controller, when the row stands and (for rows with a key) the description holds its map.
    static void addRow(IJVRAISubControllerFactory* row, char const* name,
                       IJVRAISubControllerFactory::Args args, IZKPropertyMap const& description,
                       ZKPropertyKey const* key, Built& built);
    JVRAIController* finish(IZKUMessageHandler& bus, ZKEntityHandle& entity, Animal const& animal,
                            Built const& built, JVRAIController::OwnParts const& parts);
    JVRAIController* create(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                            ZKURefCountedPtr<IZKPropertyMap> const& description, bool simple);
    // The animal's own copies of the variables its rows and behaviour recorder keep in place, made
    // before any row binds them: a row that reads one before its owner adds it would keep reading
    // a default. simple: only the recorder's.
    void makeOwnVariables(IJVRAISubControllerFactory::Args const& args, bool simple) const;
    // The list of the full controller, or the simple one's; each returns the state machine.
    IZKUpdateable* addList(IJVRAISubControllerFactory::Args const& args, Animal const& animal, Built& built);
    IZKUpdateable* addSimpleList(IJVRAISubControllerFactory::Args const& args, Animal const& animal, Built& built);
    // Before the list: the animal's needs and thought bubbles (when the inner state gives what they
    // take), then its interaction converter.
    void createPartsBeforeList(IJVRAISubControllerFactory::Args const& args, JVRAIController::OwnParts& parts);
    // After the list: the environmental response and analysis (when both rows stand) and the
    // developer-text lines (with a screen); states is the animal's state machine.
    void createPartsAfterList(IJVRAISubControllerFactory::Args const& args, IZKUpdateable* states,
                              JVRAIController::OwnParts& parts);

    IJVRBehaviorStateMachineFactory& mStateMachines;
    IZKUGUIDGenerator& mGUIDs;
    JVRVariableTableControllerFactory mVariableTables;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
    StagedRows mStaged;
    // Null without an inner state.
    std::unique_ptr<InnerState> mInner;
    std::unique_ptr<IJVRAISubControllerFactory> mTrust;
    std::unique_ptr<IJVRAISubControllerFactory> mEnergy;
};
