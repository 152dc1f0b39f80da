#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/IQXRolloverInputResponse.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/value/IZKPropertyMap.h"

// Runs a game-logic operator on a map holding the player's "PlayerID". Without an operator it does
// nothing.
class QXRolloverPropertyMapOperatorResponse : public IQXRolloverInputResponse
{
public:
    QXRolloverPropertyMapOperatorResponse(ZKURefCountedPtr<IZKPropertyMapOperator> op, int player);

    void activate() override {}
    void deactivate() override {}
    void reinitialize() override {}
    void onEntityGained(ZKRayPickOutput&) override {}
    void onEntityLost() override {}
    void doResponse(ZKRayPickOutput& pick) override;

private:
    ZKURefCountedPtr<IZKPropertyMapOperator> mOperator;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
};
