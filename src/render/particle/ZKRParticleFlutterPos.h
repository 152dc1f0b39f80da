#pragma once
#include "render/particle/ZKRParticleFlutter.h"

// Flutters the position, so particles jitter.
class ZKRParticleFlutterPos final : public ZKRParticleFlutter<ZKRParticleFlutterPos>
{
public:
    static constexpr char const* kChannel = "position";
    static int getStaticType() { return 18; }
};
