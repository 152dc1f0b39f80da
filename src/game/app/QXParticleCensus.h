#pragma once
#include "core/message/IZKUpdateable.h"

class ISALReportWriter;
class IZKUTimekeeper;
class ZKRParticleManager;

// Says once a second of game time, while any particle system lives, which systems the particle
// manager holds, how many particles they have and how many segments of them the last frame drew:
// "Particles: 3 systems [Bubbles, Hearts x2], 40 particles, 3 segments drawn".
class QXParticleCensus final : public IZKUpdateable
{
public:
    QXParticleCensus(ZKRParticleManager const& particles, IZKUTimekeeper const& gameTime, ISALReportWriter& report);

    void update() override;

private:
    static constexpr float kSecondsBetweenLines = 1.0f;

    ZKRParticleManager const& mParticles;
    IZKUTimekeeper const& mGameTime;
    ISALReportWriter& mReport;
    float mSinceLastLine = 0.0f;
};
