#pragma once
#include "physics/IZKPhysicsEntityActionFactory.h"

// Interim: stands at the physics bridge's entity-action factory until the physics bridge builds
// the real one. Its anti-gravity actions do nothing, as no body is simulated yet; other types
// make no action.
class QXInterimPhysicsEntityActionFactory final : public IZKPhysicsEntityActionFactory
{
public:
    IZKPhysicsEntityAction* createEntityAction(int type, IZKPropertyMap const& description) override;
};
