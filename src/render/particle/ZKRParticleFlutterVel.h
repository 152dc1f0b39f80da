#pragma once
#include "render/particle/ZKRParticleFlutter.h"

// Flutters the velocity, so particles sway.
class ZKRParticleFlutterVel final : public ZKRParticleFlutter<ZKRParticleFlutterVel>
{
public:
    static constexpr char const* kChannel = "velocity";
    static int getStaticType() { return 17; }
};
