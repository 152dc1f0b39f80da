#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"

class IZKPropertyMap;
class IZKPropertyMapOperator;

// Runs its operator when another entity enters the named trigger body of its entity at "MinSpeed"
// or faster. The operator gets a map of the hit: "Entity" and "GUID" of the entity that hit,
// "TriggerGUID" of this one and the hit's "VelocitySqr".
class QXCollisionTriggerController : public ZKController
{
public:
    QXCollisionTriggerController(IZKUMessageHandler& bus, unsigned int id, unsigned int guid,
                                 ZKURefCountedPtr<IZKPropertyMapOperator> op, ZKStringToken const& triggerBody,
                                 float minSpeed);

    void update() override {}
    // "TriggerHit".
    void processMessage(ZKUMessage const& message) override;

private:
    ZKURefCountedPtr<IZKPropertyMapOperator> mOperator;
    ZKStringToken mTriggerBody;
    unsigned int mGUID;
    ZKURefCountedPtr<IZKPropertyMap> mHitMap;
    float mMinSpeedSqr;
};
