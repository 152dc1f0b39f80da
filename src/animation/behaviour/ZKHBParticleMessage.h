#pragma once
#include <string_view>

class IZKUMessageHandler;

// A graph's particle request "system" or "system@bone": the system "particles/<system>.psys" is
// started at the entity's bone ("ParticleTriggerEvent") or attached to it ("ParticleAttachEvent").
// Empty parts are dropped; with none, nothing is sent.
class ZKHBParticleMessage
{
public:
    static constexpr unsigned kNameCapacity = 256;

    // Whether a request was sent.
    static bool apply(IZKUMessageHandler& handler, std::string_view text, unsigned int guid, bool attached);
};
