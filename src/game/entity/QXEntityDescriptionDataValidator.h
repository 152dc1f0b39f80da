#pragma once
#include "game/entity/IZKPropertyMapManipulator.h"

// Gives a description what every entity needs: "MotionType" Fixed, "ControllerType" NoController
// and, without "ModelName", the invalid resource name (so that such an entity is not made).
class QXEntityDescriptionDataValidator final : public IZKPropertyMapManipulator
{
public:
    void handlePropertyMap(IZKPropertyMap& description) const override;
};
