#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKRayPickOutputFinder.h"
#include "input/IZKAInputHandler.h"
#include "property/value/IZKPropertyMap.h"

#include <vector>

class IIALInputState;
class IQXRolloverInputResponse;
class IZKUTimekeeper;

// A rollover tool: each frame the first pick along the pointer's ray that every operator accepts is
// the tool's entity. Immediate responses run every frame the pointer stays on it; delayed ones once
// the entity's own "RolloverResponseTimer" passes "MinimumBlockingTime" (default 5 s), after which
// the entity counts as lost, so the delayed responses repeat while the pointer stays. The timer
// lives on the entity: time spent there survives the pointer leaving and is shared by all tools.
class QXDelayedRolloverResponseHandler : public IZKAInputHandler
{
public:
    static constexpr float kDefaultMinimumBlockingTime = 5.0f;

    QXDelayedRolloverResponseHandler(IZKRayPickOutputFinder const& finder, IIALInputState const& state,
                                     IZKUTimekeeper const& time, ZKURefCountedPtr<IZKPropertyMap> map,
                                     bool ownsOperators);
    ~QXDelayedRolloverResponseHandler() override;
    QXDelayedRolloverResponseHandler(QXDelayedRolloverResponseHandler const&) = delete;
    QXDelayedRolloverResponseHandler& operator=(QXDelayedRolloverResponseHandler const&) = delete;

    void addRayPickOperator(IZKRayPickOutputOperator* op);
    // Owned from here on; immediate or delayed.
    void addResponse(IQXRolloverInputResponse* response, bool delayed);

    void activate() override;
    // Loses the entity, then deactivates the responses.
    void deactivate() override;
    void update() override;
    // Reads "MinimumBlockingTime", then reinitializes the responses.
    void reinitialize() override;

private:
    using Responses = std::vector<IQXRolloverInputResponse*>;

    void handleGainedEntity(ZKRayPickOutput& pick);
    void handleLostEntity();
    void handleContinuedEntity(ZKRayPickOutput& pick);
    static void respond(Responses const& responses, ZKRayPickOutput& pick);

    IIALInputState const& mState;
    IZKRayPickOutputFinder const& mFinder;
    IZKUTimekeeper const& mTime;
    ZKEntityHandle mCurrent;
    float mMinimumBlockingTime = kDefaultMinimumBlockingTime;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
    IZKRayPickOutputFinder::Operators mOperators;
    Responses mImmediate;
    Responses mDelayed;
    Responses mAll;
    bool mOwnsOperators;
};
