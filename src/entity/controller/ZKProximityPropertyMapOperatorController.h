#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/value/IZKPropertyMap.h"

class ZKEntityHandle;
class ZKEntityProximityController;

// Applies its operator every frame while an entity is inside its proximity band, to a map of its
// own that holds "OurEntity" (its entity), and, written before each application, "OtherEntity"
// and "ClosestEntityGUID" (the entity found). Owns the proximity controller.
class ZKProximityPropertyMapOperatorController final : public ZKController
{
public:
    ZKProximityPropertyMapOperatorController(IZKUMessageHandler& handler, unsigned int id,
                                             ZKEntityHandle& entity, ZKEntityProximityController* proximity,
                                             ZKURefCountedPtr<IZKPropertyMapOperator> op);
    ~ZKProximityPropertyMapOperatorController() override;

    void update() override;
    IZKPropertyMap const& getOperatorMap() const { return *mOperatorMap; }

private:
    ZKEntityProximityController* mpProximity;
    ZKURefCountedPtr<IZKPropertyMapOperator> mOperator;
    ZKURefCountedPtr<IZKPropertyMap> mOperatorMap;
};
