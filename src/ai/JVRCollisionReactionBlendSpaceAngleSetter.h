#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"

class IZKPropertyMap;

// For every collision broadcast under "MessageTypeId" in which its animal is the second party,
// sets the graph float "VariableToSet" to 1.0 when the first party lies less than a quarter turn
// from the animal's facing, else 0.0. Messages of that type that are no collision, and parties
// that no longer exist, are ignored.
class JVRCollisionReactionBlendSpaceAngleSetter final : public ZKController
{
public:
    JVRCollisionReactionBlendSpaceAngleSetter(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                              ZKURefCountedPtr<IZKPropertyMap> const& description);
    ~JVRCollisionReactionBlendSpaceAngleSetter() override;

    void processMessage(ZKUMessage const& message) override;
    void update() override {}

private:
    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    ZKStringToken mVariable;
    unsigned int mMessageType;
};
