/*
 * Adds up the frame times of game time and, once an interval has passed, builds one report line
 * from the systems the particle manager holds at that moment. One pass over the systems both
 * counts their names and sums their live particles.
 */
#include "game/app/QXParticleCensus.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "game/app/QXNamesByCount.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleSystem.h"

#include <cmath>
#include <filesystem>

QXParticleCensus::QXParticleCensus(ZKRParticleManager const& particles, IZKUTimekeeper const& gameTime,
                                   ISALReportWriter& report)
    : mParticles(particles), mGameTime(gameTime), mReport(report)
{
}

void QXParticleCensus::update()
{
    // A steady beat of game time, so that a system is told in the middle of its life rather than at
    // its first frame.
    mSinceLastLine += mGameTime.getFrameDeltaInSeconds();
    if (mSinceLastLine < kSecondsBetweenLines)
    {
        return;
    }
    // Keeps the part beyond the interval so that the beat does not drift: 1.25 leaves 0.25. A long
    // frame gives one line, not several: 3.5 leaves 0.5.
    mSinceLastLine = std::fmod(mSinceLastLine, kSecondsBetweenLines);
    ZKRParticleManager::Systems const& systems = mParticles.getSystems();
    // The beat is already taken by now, so an interval without systems is passed over rather than
    // held until one appears.
    if (systems.empty())
    {
        return;
    }
    QXNamesByCount names;
    int particles = 0;
    for (ZKURefCountedPtr<ZKRParticleSystem> const& system : systems)
    {
        ZKString path;
        path.convert(system->getResourceName().getStr().c_str());
        // "Particles/Hearts.psys" is told as "Hearts".
        names.add(std::filesystem::path(path.c_str()).stem().string());
        particles += system->getLiveCount();
    }
    std::string const line = "Particles: " + std::to_string(systems.size()) + " systems [" + names.describe() +
                             "], " + std::to_string(particles) + " particles, " +
                             std::to_string(mParticles.getSegmentsCollected()) + " segments drawn";
    mReport.addReportLine(line.c_str());
}
