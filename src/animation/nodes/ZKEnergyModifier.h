#pragma once
#include "animation/nodes/ZKThreshold.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbObjectArray.h"

// Chooses the gait band of the energy: sends the band's event when the band changes (at most once
// per minTimeBetweenTransitions) and again every half second while it holds, and computes each
// band's clip speed.
class ZKEnergyModifier : public hkbModifier
{
public:
    static constexpr hkReal kResendSeconds = 0.5f;
    static constexpr hkReal kElapsedAtActivation = 10.0f;

    // A node with these settings (thresholds cloned too) and a fresh state.
    ZKEnergyModifier* clone(hkbNodeCloneMap& map) const override;
    // Takes a reference to the band.
    void addThreshold(ZKThreshold* threshold) { m_thresholds.add(threshold); }
    int getNumThresholds() const { return static_cast<int>(m_thresholds.size()); }
    ZKThreshold& getThreshold(int i) const;

    void activate(hkbContext const& context) override;
    void updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void deactivate(hkbContext const& context) override;
    bool isValid(char const*& errorString) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    // The last band whose threshold the energy passes (strictly), else 0.
    int findThreshold(hkReal energy) const;
    void updateClipSpeedIfRequested(hkReal energy);

    // The bands, in increasing order of threshold; only ZKThreshold objects are added.
    hkbObjectArray m_thresholds;
    hkReal m_energy = 0.0f;
    hkReal m_minTimeBetweenTransitions = 0.5f;
    bool m_enableGaits = true;
    hkInt32 m_currentGaitIndex = -1;
    hkReal m_elapsedTimeSinceTransition = 0.0f;
    hkReal m_timestep = 0.0f;
    bool m_isActiveFlag = false;

private:
    static void sendEvent(hkInt32 eventId, hkbEventQueue& queue);
};
