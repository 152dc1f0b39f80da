#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "entity/ZKController.h"

#include <vector>

class IZKPropertyMap;
class JVRBehaviorRecorder;
class ZKUListener;

// An animal's whole AI: it owns the sub-controllers and runs them once a frame, the list in its
// order first, then its own parts (environmental response, environmental analysis, needs, thought
// bubbles; absent ones skipped). The recorder only listens. Messages to the controller itself
// change nothing.
class JVRAIController final : public ZKController
{
public:
    using List = std::vector<IZKUpdateable*, ZKAllocator<IZKUpdateable*, kAllocBucketGeneral>>;
    // The parts the controller runs after its list, in that order; each may be null.
    struct OwnParts
    {
        // Staged: made by the environment analysis subsystem.
        IZKUpdateable* environmentalResponse = nullptr;
        IZKUpdateable* environmentalAnalysis = nullptr;
        // Staged: made by the needs subsystem.
        IZKUpdateable* needs = nullptr;
        // Staged: made by the thought-bubble subsystem.
        IZKUpdateable* thoughtBubbles = nullptr;
        // Listens only: turns the animal's own clicks into the player's interaction.
        ZKUListener* interactionConverter = nullptr;
        // Listens only: the animal's lines in the developer text.
        ZKUListener* devText = nullptr;
    };

    // Takes the list's entries (null entries are dropped), the parts and the recorder.
    JVRAIController(IZKUMessageHandler& bus, unsigned int id, List const& list,
                    ZKURefCountedPtr<IZKPropertyMap> variableTable, ZKEntityHandle const& entity,
                    OwnParts const& parts, JVRBehaviorRecorder* recorder);
    ~JVRAIController() override;

    void processMessage(ZKUMessage const&) override {}
    void update() override;

    List const& getList() const { return mList; }
    ZKEntityHandle const& getEntity() const { return mEntity; }

private:
    List mList;
    OwnParts mParts;
    JVRBehaviorRecorder* mpRecorder;
    ZKURefCountedPtr<IZKPropertyMap> mVariableTable;
    ZKEntityHandle mEntity;
};
