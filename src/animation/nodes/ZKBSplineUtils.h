#pragma once
#include "animkit/hkQsTransform.h"
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkReferencedObject.h"

#include <vector>

// Plans and samples the paths a character walks into a docking position or over a surface: a
// clamped uniform cubic B-spline through control points given directly or laid between a start and
// an end pose (straight lead-ins, U-turn loops or short handles, zig-zags smoothed out), or, for a
// near end or a path with a sharp kink, a simple interpolation that slides between the ends while
// the heading turns. A curve of fewer than four control points is sampled as that interpolation.
class ZKBSplineUtils : public hkReferencedObject
{
public:
    enum Mode : hkInt16
    {
        DISTANCE_NEAR = 0,
        DISTANCE_MEDIUM = 1,
        DISTANCE_FAR = 2,
        POSITION_ALONG = 3,
        POSITION_AGAINST = 4,
        POSITION_ACROSS = 5,
        FACING_BEHIND = 6,
        FACING_AHEAD = 7,
        FACING_BESIDE = 8,
    };

    static constexpr hkReal kFacingThreshold = 0.3f;
    static constexpr hkReal kPositionThreshold = 0.5f;
    static constexpr hkReal kKinkThreshold = -0.8f;
    static constexpr hkReal kReversalLimit = -0.5f;
    static constexpr hkReal kStraightInShare = 0.33f;
    static constexpr hkReal kAntiParallelNudge = 0.05f;
    static constexpr hkReal kSimpleLength = 0.4f;
    static constexpr hkReal kKinkSimpleLength = 1.0f;
    static constexpr hkReal kEndParameter = 0.9999f;
    // estimateT takes at most this many steps.
    static constexpr int kMaxEstimateSteps = 2000;

    // Returns the entry side used (+1 or -1; a side of 0 asks the curve to choose).
    hkReal generateCurve(hkQsTransform const& worldFromModel, hkVector4 const& startPosition,
                         hkVector4 const& startDirection, hkReal entrySide, hkVector4 const& endPosition,
                         hkVector4 const& endDirection, hkReal exitSide, hkReal radius);
    void generateCurveUsingControlPts(std::vector<hkVector4> const& points);

    // Point and derivative (with respect to the knot parameter) at t in [0, 1], clamped.
    void computePtOnPath(hkReal t, hkVector4& point, hkVector4& tangent) const;
    // Walks from t in parameter steps until the chord length walked passes |distance| (at most
    // kMaxEstimateSteps steps).
    hkReal estimateT(hkReal t, hkReal step, hkReal distance, hkVector4& point, hkVector4& tangent,
                     hkReal& travelled) const;
    // Advances the simple interpolation by a distance; returns the fraction done.
    hkReal simpleInterpolation(hkReal step, hkVector4& point, hkVector4& direction, hkReal& turn);
    void getControlPoint(int index, hkVector4& point) const;
    int getNumControlPoints() const { return static_cast<int>(m_controlPoints.size()); }
    std::vector<hkReal> const& getKnots() const { return m_knots; }

    // True when consecutive segments turn back beyond the threshold (their direction dot below it).
    static bool checkForKinks(std::vector<hkVector4> const& points, hkReal threshold, int& count,
                              hkReal& minDot, int& index);

    bool m_ownerActive = false;
    bool m_splineInUse = false;
    hkReal m_simpleLength = 0.0f;
    hkReal m_simpleTravelled = 0.0f;
    hkReal m_ownerProgress[2] = {0.0f, 0.0f};
    hkInt16 m_distanceMode = DISTANCE_NEAR;
    hkInt16 m_positionMode = POSITION_ALONG;
    hkInt16 m_facingMode = FACING_AHEAD;

private:
    void generateKnotVector();
    hkReal interpolate(int k, int i, hkReal u, hkReal a, hkReal b) const;
    hkVector4 interpolate(int k, int i, hkReal u, hkVector4 const& a, hkVector4 const& b) const;
    void assembleAndSmoothControlPts(std::vector<hkVector4> const& points);
    static void smooth(std::vector<hkVector4>& points);
    static void doSmoothing(std::vector<hkVector4>& points, int i);
    void initializeSimpleInterpolation();
    void setupForSimpleInterpolation(hkVector4 const& start, hkVector4 const& startDir, hkVector4 const& end,
                                     hkVector4 const& endDir);
    void setupForDefaultSpline(hkVector4 const& local, hkVector4 const& start, hkVector4 const& startDir,
                               hkReal& entrySide, hkVector4 const& end, hkVector4 const& endDir,
                               hkReal exitSide, hkReal radius);
    void setupForSpecialCaseSpline(hkVector4 const& local, hkVector4 const& start, hkVector4 const& startDir,
                                   hkReal entrySide, hkVector4 const& end, hkVector4 const& endDir,
                                   hkReal exitSide, hkReal radius);
    hkInt16 calcDistAndSetDistanceMode(hkVector4 const& local, hkReal radius);
    hkInt16 calcDotAndSetFacingMode(hkVector4 const& local, hkReal threshold);
    hkInt16 calcDotAndSetPositionMode(hkVector4 const& from, hkVector4 const& end, hkVector4 const& endDir,
                                      hkReal threshold);
    static hkVector4 getDirectionOfSegmentWithIndex(std::vector<hkVector4> const& points, int k);
    static hkVector4 getDirectionOfSegmentBetweenIndexAndIndex(std::vector<hkVector4> const& points, int a,
                                                               int b);

    std::vector<hkVector4> m_controlPoints;
    std::vector<hkReal> m_knots;
};
