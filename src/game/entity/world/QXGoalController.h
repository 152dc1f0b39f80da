#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"

class IZKEntity;
class IZKPropertyMap;
class IZKPropertyMapOperator;
class IZKUTimekeeper;

// Scores a goal when an entity tagged with the goal's tag passes the goal's first trigger body and
// then, within the window, its second one: the operator runs on a map with the "Entity" and the
// goal's "GUID". A second-body hit always disarms the goal, so one pass scores at most once, and
// without a first-body hit nothing scores.
class QXGoalController : public ZKController
{
public:
    struct Settings
    {
        ZKURefCountedPtr<IZKPropertyMapOperator> op;
        ZKStringToken firstBody;
        ZKStringToken secondBody;
        ZKIdentifier goalTag;
        float window;
    };

    QXGoalController(IZKUMessageHandler& bus, unsigned int id, unsigned int goalGUID,
                     IZKUTimekeeper const& timekeeper, Settings settings);

    void update() override {}
    void processMessage(ZKUMessage const& message) override;

private:
    void handleGoal(IZKEntity& entity);

    Settings mSettings;
    unsigned int mGoalGUID;
    ZKURefCountedPtr<IZKPropertyMap> mPayload;
    IZKUTimekeeper const& mTimekeeper;
    float mFirstHitTime = 0.0f;
    bool mArmed = false;
};
