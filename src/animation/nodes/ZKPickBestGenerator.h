#pragma once
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbObjectArray.h"
#include "hkbase/hkVector4.h"

// A graph node that chooses among its child clips the one whose end brings the character nearest a target.
// Described to the kit with its members so graph files can name it; it does not act on the graph yet: it
// leaves the pose as it comes.. Graph files name it and give its members; it leaves the pose as it comes.
class ZKPickBestGenerator : public hkbGenerator
{
public:
    // A node with these settings and a fresh state.
    ZKPickBestGenerator* clone(hkbNodeCloneMap& map) const override;
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;

    hkbObjectArray m_generators;
    hkInt32 m_eventWhenDone = -1;
    bool m_scorePosition = true;
    hkVector4 m_targetPosition;
    hkReal m_maxErrDist = 100.0f;
    hkReal m_acceptableErrDist = 1.0f;
    bool m_scoreDirection = false;
    bool m_useDirectionToTarget = false;
    hkVector4 m_targetDirection;
    hkReal m_maxErrDegrees = 90.0f;
    hkReal m_acceptableErrDegrees = 10.0f;
    hkReal m_directionWeight = 0.5f;
    hkVector4 m_characterForward{0.0f, 0.0f, 1.0f, 0.0f};
    hkInt8 m_selectedGeneratorIndex = 0;
    hkReal m_elapsedTime = 0.0f;
    hkReal m_duration = 0.0f;
    bool m_done = false;
    bool m_eventSent = false;
    hkInt8 m_currentGeneratorIndex = 0;
};
