#pragma once
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbObjectArray.h"
#include "hkbase/hkVector4.h"

#include <cstddef>

class hkbClipGenerator;
struct hkQuaternion;

// Chooses among its child clips the one whose end brings the character nearest a target position, direction
// or both, and plays it. Each child is judged by playing it offline to its end from the character's present
// placement; the pick is made again whenever the chosen clip has run its length, until the present placement
// scores at least as well as every child's end: then the node is done and sends its event once.
class ZKPickBestGenerator : public hkbGenerator
{
public:
    // The lowest score any error yields.
    static constexpr hkReal kMinScore = 0.001f;
    // The selected index is 8 bits wide.
    static constexpr std::size_t kMaxChildren = 127;
    // A target direction longer than this is a point to face.
    static constexpr hkReal kPointLength = 1.001f;
    static constexpr hkReal kZero = 1e-5f;

    // A node with these settings and a fresh state.
    ZKPickBestGenerator* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    int getNumChildren(int flags) const override;
    void getChildren(int flags, ChildrenInfo& info) const override;
    bool isValid(char const*& errorString) const override;
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;

    // Picks the child whose end scores best; true when the present placement scores at least as well.
    bool pickBest(hkbContext const& context);
    // Plays the clip offline to its end from the character's placement, which is left as found.
    void genAndCalcErrorAtEnd(hkbContext const& context, hkbClipGenerator& clip, hkReal& dist, hkReal& degrees);
    void calcTranslationAndRotationError(hkVector4 const& position, hkQuaternion const& rotation, hkReal& dist,
                                         hkReal& degrees) const;
    hkReal score(hkReal dist, hkReal degrees) const;
    static hkReal scoreError(hkReal error, hkReal acceptable, hkReal max);
    // The selection limited to the children (negative gives 0).
    hkInt8 getSelectedGeneratorIndex() const;
    hkbGenerator* getChild(std::size_t i) const { return static_cast<hkbGenerator*>(m_generators.get(i)); }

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

private:
    // Null when valid; otherwise the reason.
    char const* findInvalidity() const;
    bool pathSegmentMeasure() const;
    // The child the graph plays now; an index outside the children (from a file) plays the first.
    std::size_t activeIndex() const;
    // The direction from the ribcage to the target position, horizontal, in world space.
    hkVector4 directionToTargetPosition(hkbContext const& context) const;
    // The target direction given as a point turned into the direction from the ribcage to it.
    hkVector4 directionToPoint(hkbContext const& context) const;
};
