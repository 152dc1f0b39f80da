/*
 * Turns a start and an end pose, or a ready list of points, into a path and samples it by
 * parameter or by distance. generateCurve classes the target by distance, facing and position, and
 * the stored modes decide how the control points are laid. Points and knots are shared state:
 * after the points change, generateKnotVector has to run before computePtOnPath or estimateT reads
 * them. m_splineInUse is cleared when the simple interpolation is set up, and that interpolation
 * keeps its own distance count from call to call.
 */
#include "animation/nodes/ZKBSplineUtils.h"

#include "animation/nodes/ZKLocomotionUtils.h"
#include "animation/nodes/ZKNodeMath.h"

#include <cmath>

using ZKBSplineMath = ZKNodeMath;

// Builds m + 2 knots: three zeros, steps of one, then the last value repeated, which makes the
// curve start and end on the outer control points. Six points give 0 0 0 1 2 3 3 3, four give 0 0
// 0 1 1 1. With fewer than four points every knot is zero.
void ZKBSplineUtils::generateKnotVector()
{
    int const m = getNumControlPoints();
    m_knots.assign(static_cast<std::size_t>(m + 2), 0.0f);
    for (int i = 3; i < m; ++i)
        m_knots[static_cast<std::size_t>(i)] = static_cast<hkReal>(i - 2);
    for (int i = std::max(m, 3); i < m + 2; ++i)
        m_knots[static_cast<std::size_t>(i)] = m > 0 ? m_knots[static_cast<std::size_t>(m - 1)] : 0.0f;
}

// One blend of de Boor's scheme. In round k the two knots lie 4 - k places apart, so three in
// round 1 and one in round 3. With lo 0, hi 2 and u 0.5 the result is 0.75 a + 0.25 b.
hkReal ZKBSplineUtils::interpolate(int k, int i, hkReal u, hkReal a, hkReal b) const
{
    hkReal const lo = m_knots[static_cast<std::size_t>(i - 1)];
    hkReal const hi = m_knots[static_cast<std::size_t>(i - k + 3)];
    // Repeated knots can make the interval empty; returning a avoids dividing by zero.
    return hi != lo ? a * (hi - u) / (hi - lo) + b * (u - lo) / (hi - lo) : a;
}

hkVector4 ZKBSplineUtils::interpolate(int k, int i, hkReal u, hkVector4 const& a, hkVector4 const& b) const
{
    return {interpolate(k, i, u, a.x, b.x), interpolate(k, i, u, a.y, b.y), interpolate(k, i, u, a.z, b.z),
            0.0f};
}

// Finds the knot span that holds the parameter, then reduces the four control points around it to
// three, two and finally one.
void ZKBSplineUtils::computePtOnPath(hkReal t, hkVector4& point, hkVector4& tangent) const
{
    int const m = getNumControlPoints();
    tangent = {0.0f, 0.0f, 0.0f, 0.0f};
    // Too few points for a cubic segment: the first point stands for the curve.
    if (m < 4 || static_cast<int>(m_knots.size()) != m + 2)
    {
        point = m > 0 ? m_controlPoints[0] : hkVector4{};
        return;
    }
    int const n = m + 2;
    hkReal const first = m_knots[2];
    hkReal const last = m_knots[static_cast<std::size_t>(n - 3)];
    // Scales t to the knot range: with six points t = 0.5 becomes u = 1.5. An infinite or NaN t
    // falls back to the start.
    hkReal const u = ZKBSplineMath::clamp(std::isfinite(t) ? t * (last - first) : first, first, last);
    int s = n - 3;
    // The span ends at the first knot, from index 3 on, that is not below u. For u = 1.5 in 0 0 0
    // 1 2 3 3 3 that is j = 4, so s becomes 3 and points 1 to 4 are blended. Starting at 3 keeps s
    // - 2 from going negative.
    for (int j = 3; j < n; ++j)
        if (u <= m_knots[static_cast<std::size_t>(j)])
        {
            s = j;
            break;
        }
    s -= 1;
    auto const p = [this](int i) { return m_controlPoints[static_cast<std::size_t>(i)]; };
    hkVector4 const q0 = interpolate(1, s - 1, u, p(s - 2), p(s - 1));
    hkVector4 const q1 = interpolate(1, s, u, p(s - 1), p(s));
    hkVector4 const q2 = interpolate(1, s + 1, u, p(s), p(s + 1));
    hkVector4 const r0 = interpolate(2, s, u, q0, q1);
    hkVector4 const r1 = interpolate(2, s + 1, u, q1, q2);
    point = interpolate(3, s + 1, u, r0, r1);
    // The derivative of a cubic is three times the difference of the last two blend points over
    // the knot span; an empty span leaves the tangent zero.
    hkReal const span = m_knots[static_cast<std::size_t>(s + 1)] - m_knots[static_cast<std::size_t>(s)];
    if (span != 0.0f)
        tangent = ZKBSplineMath::mul(ZKBSplineMath::sub(r1, r0), 3.0f / span);
}

// Adds up straight chords between samples one step apart, so travelled approximates the arc
// length, better with a finer step. The sign of step gives the direction of the walk; only the
// size of distance counts.
hkReal ZKBSplineUtils::estimateT(hkReal t, hkReal step, hkReal distance, hkVector4& point, hkVector4& tangent,
                                 hkReal& travelled) const
{
    travelled = 0.0f;
    hkReal t1 = ZKBSplineMath::clamp(t + step, 0.0f, 1.0f);
    computePtOnPath(t, point, tangent);
    if (std::fabs(t1) < 1e-5f)
        return 0.0f;
    hkVector4 const start = point;
    // When the first step already reaches the end, the end point is the result whatever distance
    // was asked for, and travelled is the single chord to it.
    if (std::fabs(t1 - 1.0f) < 1e-5f)
    {
        computePtOnPath(kEndParameter, point, tangent);
        travelled = ZKBSplineMath::length(ZKBSplineMath::sub(point, start));
        return 1.0f;
    }
    hkReal const wanted = std::fabs(distance);
    // A step of nothing (or not a number) would never get anywhere.
    if (wanted < 1e-5f || !(std::fabs(step) >= 1e-6f))
        return t1;
    hkVector4 previous = start;
    hkVector4 p;
    hkVector4 d = tangent;
    int steps = 0;
    while (step > 0.0f ? t1 <= 1.0f : t1 >= 0.0f)
    {
        // A step too fine to get there within the bound stops where the walk has come.
        if (steps++ == kMaxEstimateSteps)
        {
            point = previous;
            tangent = d;
            // t1 is already one step beyond the last point sampled, so the step is taken off to
            // match point.
            return t1 - step;
        }
        computePtOnPath(t1, p, d);
        hkReal const chord = ZKBSplineMath::length(ZKBSplineMath::sub(p, previous));
        travelled += chord;
        if (travelled > wanted)
        {
            // A forward overshoot is backed off in proportion to the last chord. With step 0.1,
            // chord 2, travelled 5 and wanted 4.5, f is 0.25, so t1 drops by 0.025 and travelled
            // becomes 4.5. The chord test avoids dividing by almost nothing.
            if (step > 0.0f && chord > 0.0001f)
            {
                hkReal const f = (travelled - wanted) / chord;
                t1 -= f * step;
                travelled -= f * chord;
                computePtOnPath(t1, p, d);
            }
            point = p;
            tangent = d;
            return t1;
        }
        t1 += step;
        previous = p;
    }
    // The path ended before the distance was covered; travelled holds just the chords walked in
    // the loop.
    if (step > 0.0f)
    {
        computePtOnPath(kEndParameter, point, tangent);
        return 1.0f;
    }
    return 0.0f;
}

// Slides straight from the first control point to the last while the heading turns from the first
// segment's direction to the last one's; inner points matter only through those directions. The
// returned fraction is not clamped and can pass 1. turn is written only strictly between the ends,
// so the caller must give it a value beforehand.
hkReal ZKBSplineUtils::simpleInterpolation(hkReal step, hkVector4& point, hkVector4& direction, hkReal& turn)
{
    int const m = getNumControlPoints();
    if (m < 2)
    {
        if (m == 1)
            point = m_controlPoints[0];
        return 1.0f;
    }
    m_simpleTravelled += step;
    // A length of zero counts as finished, which also keeps the later division by m_simpleLength
    // from being reached with zero.
    hkReal const s = m_simpleLength > 0.0f ? m_simpleTravelled / m_simpleLength : 1.0f;
    hkVector4 d0 = getDirectionOfSegmentWithIndex(m_controlPoints, 0);
    hkVector4 const d1 = getDirectionOfSegmentWithIndex(m_controlPoints, m - 2);
    if (s <= 0.0f)
    {
        point = m_controlPoints.front();
        direction = d0;
        return s;
    }
    if (s >= 1.0f)
    {
        point = m_controlPoints.back();
        direction = d1;
        return s;
    }
    point = ZKBSplineMath::add(ZKBSplineMath::mul(m_controlPoints.front(), 1.0f - s),
                               ZKBSplineMath::mul(m_controlPoints.back(), s));
    // Exactly opposite headings have a zero cross product, so neither side is the shorter turn.
    // Nudging the smaller horizontal component tilts the heading a little: (0, 0, 1) becomes
    // (0.05, 0, 1).
    if (std::fabs(ZKBSplineMath::dot(d0, d1) + 1.0f) < 1e-5f)
    {
        if (std::fabs(d0.x) < std::fabs(d0.z))
            d0.x += kAntiParallelNudge;
        else
            d0.z += kAntiParallelNudge;
    }
    hkVector4 const up{0.0f, 1.0f, 0.0f, 0.0f};
    hkReal const angle =
        ZKBSplineMath::safeAcos(ZKBSplineMath::dot(d0, d1)) * ZKLocomotionUtils::doSign(d0, d1, up);
    direction = ZKBSplineMath::normalized(ZKBSplineMath::rotated(d0, up, angle * s));
    // The part of the turn made by this step alone, in degrees: a quarter turn with step 0.1 and
    // length 0.4 gives 22.5.
    turn = ZKBSplineMath::kRadToDeg * angle * step / m_simpleLength;
    return s;
}

// An index out of range leaves point untouched.
void ZKBSplineUtils::getControlPoint(int index, hkVector4& point) const
{
    if (index >= 0 && index < getNumControlPoints())
        point = m_controlPoints[static_cast<std::size_t>(index)];
}

// Takes the points as given, with no smoothing or kink check.
void ZKBSplineUtils::generateCurveUsingControlPts(std::vector<hkVector4> const& points)
{
    m_controlPoints = points;
    generateKnotVector();
    if (points.size() >= 4)
        m_splineInUse = true;
    else
        initializeSimpleInterpolation();
}

hkVector4 ZKBSplineUtils::getDirectionOfSegmentBetweenIndexAndIndex(std::vector<hkVector4> const& points,
                                                                    int a, int b)
{
    return ZKBSplineMath::normalized(
        ZKBSplineMath::sub(points[static_cast<std::size_t>(b)], points[static_cast<std::size_t>(a)]));
}

// Needs k + 1 to be a valid index; it is not checked here.
hkVector4 ZKBSplineUtils::getDirectionOfSegmentWithIndex(std::vector<hkVector4> const& points, int k)
{
    return getDirectionOfSegmentBetweenIndexAndIndex(points, k, k + 1);
}

bool ZKBSplineUtils::checkForKinks(std::vector<hkVector4> const& points, hkReal threshold, int& count,
                                   hkReal& minDot, int& index)
{
    count = 0;
    minDot = 0.0f;
    index = -1;
    for (int k = 0; k + 2 < static_cast<int>(points.size()); ++k)
    {
        hkReal const c = ZKBSplineMath::dot(getDirectionOfSegmentWithIndex(points, k),
                                            getDirectionOfSegmentWithIndex(points, k + 1));
        if (c < threshold)
        {
            ++count;
            if (c < minDot)
            {
                minDot = c;
                index = k;
            }
        }
    }
    return count > 0;
}

// Looks for a later point j that carries on segment i straighter than the present next point, and
// cuts out what lies between i + 1 and j. Keeping j = 4 for i = 0 erases points 2 and 3. Needs i +
// 2 to be a valid index.
void ZKBSplineUtils::doSmoothing(std::vector<hkVector4>& points, int i)
{
    int const count = static_cast<int>(points.size());
    hkVector4 const d0 = getDirectionOfSegmentWithIndex(points, i);
    hkReal best = ZKBSplineMath::dot(d0, getDirectionOfSegmentWithIndex(points, i + 1));
    int keep = i + 1;
    // j stops short of the last point because the segment that starts at j is read too. At least
    // four points survive the cut, the least computePtOnPath needs for a cubic.
    for (int j = i + 3; j < count - 1 && count - (keep - i - 2 > 0 ? keep - i - 2 : 0) > 4; ++j)
    {
        hkVector4 const dj = getDirectionOfSegmentBetweenIndexAndIndex(points, i + 1, j);
        // A shortcut must beat the best alignment so far and must not lead into a turn of more
        // than 120 degrees at j.
        if (ZKBSplineMath::dot(d0, dj) > best &&
            ZKBSplineMath::dot(dj, getDirectionOfSegmentWithIndex(points, j)) >= kReversalLimit)
        {
            keep = j;
            best = ZKBSplineMath::dot(d0, dj);
        }
    }
    if (keep > i + 1)
        points.erase(points.begin() + i + 2, points.begin() + keep);
}

void ZKBSplineUtils::smooth(std::vector<hkVector4>& points)
{
    for (int i = 0; i < static_cast<int>(points.size()) - 3 && points.size() > 4; ++i)
        doSmoothing(points, i);
}

// Smoothing may drop points, so callers rebuild the knots right after this.
void ZKBSplineUtils::assembleAndSmoothControlPts(std::vector<hkVector4> const& points)
{
    std::vector<hkVector4> smoothed = points;
    smooth(smoothed);
    m_controlPoints = smoothed;
}

// Puts the length back to its default, so a caller that wants another length sets it afterwards.
void ZKBSplineUtils::initializeSimpleInterpolation()
{
    m_splineInUse = false;
    m_simpleTravelled = 0.0f;
    m_simpleLength = kSimpleLength;
}

// The inner points make the first and last segments run along startDir and endDir, which is where
// simpleInterpolation reads its headings.
void ZKBSplineUtils::setupForSimpleInterpolation(hkVector4 const& start, hkVector4 const& startDir,
                                                 hkVector4 const& end, hkVector4 const& endDir)
{
    initializeSimpleInterpolation();
    m_controlPoints = {start, ZKBSplineMath::add(start, startDir), ZKBSplineMath::sub(end, endDir), end};
    generateKnotVector();
}

// Height is ignored. With radius 2, a distance up to 2 is near, up to 4 medium and beyond that
// far.
hkInt16 ZKBSplineUtils::calcDistAndSetDistanceMode(hkVector4 const& local, hkReal radius)
{
    hkReal const d = ZKBSplineMath::length(ZKBSplineMath::horizontal(local));
    m_distanceMode = d <= radius ? DISTANCE_NEAR : (d <= 2.0f * radius ? DISTANCE_MEDIUM : DISTANCE_FAR);
    return m_distanceMode;
}

// local is in model space with +z as forward. A threshold of 0.3 puts a target within about 72
// degrees of forward ahead.
hkInt16 ZKBSplineUtils::calcDotAndSetFacingMode(hkVector4 const& local, hkReal threshold)
{
    hkReal const f = ZKBSplineMath::dot(ZKBSplineMath::normalized(local), {0.0f, 0.0f, 1.0f, 0.0f});
    m_facingMode = f <= -threshold ? FACING_BEHIND : (f > threshold ? FACING_AHEAD : FACING_BESIDE);
    return m_facingMode;
}

// A threshold of 0.5 accepts an approach up to 60 degrees off the end heading as along. With 0 the
// two outer cases meet and leave no range for POSITION_ACROSS.
hkInt16 ZKBSplineUtils::calcDotAndSetPositionMode(hkVector4 const& from, hkVector4 const& end,
                                                  hkVector4 const& endDir, hkReal threshold)
{
    hkReal const p = ZKBSplineMath::dot(ZKBSplineMath::normalized(ZKBSplineMath::sub(end, from)), endDir);
    m_positionMode = p >= threshold ? POSITION_ALONG : (p <= -threshold ? POSITION_AGAINST : POSITION_ACROSS);
    return m_positionMode;
}

// Joins a lead-in at the start to a lead-out at the end and smooths the result. m_facingMode must
// already be set; m_positionMode is worked out again from the last lead-in point.
void ZKBSplineUtils::setupForDefaultSpline(hkVector4 const& local, hkVector4 const& start,
                                           hkVector4 const& startDir, hkReal& entrySide, hkVector4 const& end,
                                           hkVector4 const& endDir, hkReal exitSide, hkReal radius)
{
    hkVector4 const up{0.0f, 1.0f, 0.0f, 0.0f};
    hkVector4 const forward{0.0f, 0.0f, 1.0f, 0.0f};
    std::vector<hkVector4> points;
    if (m_facingMode == FACING_AHEAD)
        points = {start, ZKBSplineMath::add(start, ZKBSplineMath::mul(startDir, radius))};
    else
    {
        if (std::fabs(entrySide) < 1e-5f)
            entrySide = ZKLocomotionUtils::doSign(forward, local, up);
        // U-turn loop: from the origin heading +z with radius 2 and entry side 1, the points are
        // (0, 0, 0), (0, 0, 2), (2, 0, 2) and (2, 0, 0).
        hkVector4 const v = ZKBSplineMath::mul(startDir, radius);
        hkVector4 const p = ZKBSplineMath::mul(ZKBSplineMath::cross(up, v), entrySide >= 0.0f ? 1.0f : -1.0f);
        points = {start, ZKBSplineMath::add(start, v), ZKBSplineMath::add(ZKBSplineMath::add(start, v), p),
                  ZKBSplineMath::add(start, p)};
    }
    hkVector4 const last = points.back();
    if (calcDotAndSetPositionMode(last, end, endDir, 0.0f) == POSITION_AGAINST)
    {
        hkVector4 const e = ZKBSplineMath::normalized(ZKBSplineMath::sub(end, last));
        if (std::fabs(exitSide) < 1e-5f)
            exitSide = ZKLocomotionUtils::doSign(endDir, e, up);
        // The lead-in ends beyond the target, so the path passes beside the end, goes back behind
        // it and then arrives along endDir.
        hkVector4 const w = ZKBSplineMath::mul(endDir, radius);
        hkVector4 const q = ZKBSplineMath::mul(ZKBSplineMath::cross(up, ZKBSplineMath::mul(w, -1.0f)),
                                               exitSide <= 0.0f ? -1.0f : 1.0f);
        points.push_back(ZKBSplineMath::add(end, q));
        points.push_back(ZKBSplineMath::add(ZKBSplineMath::sub(end, w), q));
        points.push_back(ZKBSplineMath::sub(end, w));
        points.push_back(end);
    }
    else
    {
        points.push_back(ZKBSplineMath::sub(end, ZKBSplineMath::mul(endDir, radius)));
        points.push_back(end);
    }
    assembleAndSmoothControlPts(points);
    generateKnotVector();
    int kinks = 0;
    hkReal minDot = 0.0f;
    int index = -1;
    // A sharp turn that survives smoothing switches to the simple interpolation. The longer length
    // has to be set after the initialisation, which writes the default.
    if (checkForKinks(m_controlPoints, kKinkThreshold, kinks, minDot, index))
    {
        initializeSimpleInterpolation();
        m_simpleLength = kKinkSimpleLength;
    }
}

void ZKBSplineUtils::setupForSpecialCaseSpline(hkVector4 const& local, hkVector4 const& start,
                                               hkVector4 const& startDir, hkReal entrySide,
                                               hkVector4 const& end, hkVector4 const& endDir, hkReal exitSide,
                                               hkReal radius)
{
    if (m_positionMode == POSITION_ALONG && m_facingMode == FACING_AHEAD)
    {
        // Each handle takes at most 0.33 of the distance, so the two cannot overlap: a distance of
        // 3 with radius 2 gives 0.99.
        hkReal const h =
            std::min(radius, kStraightInShare * ZKBSplineMath::length(ZKBSplineMath::sub(start, end)));
        assembleAndSmoothControlPts({start, ZKBSplineMath::add(start, ZKBSplineMath::mul(startDir, h)),
                                     ZKBSplineMath::sub(end, ZKBSplineMath::mul(endDir, h)), end});
        generateKnotVector();
        return;
    }
    setupForDefaultSpline(local, start, startDir, entrySide, end, endDir, exitSide, 0.5f * radius);
}

// The three modes must be set before a setup runs, since the setups read them. m_splineInUse is
// set first because a setup may clear it again.
hkReal ZKBSplineUtils::generateCurve(hkQsTransform const& worldFromModel, hkVector4 const& startPosition,
                                     hkVector4 const& startDirection, hkReal entrySide,
                                     hkVector4 const& endPosition, hkVector4 const& endDirection,
                                     hkReal exitSide, hkReal radius)
{
    m_splineInUse = true;
    m_ownerProgress[0] = m_ownerProgress[1] = 0.0f;
    hkVector4 local;
    worldFromModel.setTransformedInversePos(local, endPosition);
    hkInt16 const distance = calcDistAndSetDistanceMode(local, radius);
    calcDotAndSetFacingMode(local, kFacingThreshold);
    calcDotAndSetPositionMode(worldFromModel.m_translation, endPosition, endDirection, kPositionThreshold);
    if (distance == DISTANCE_NEAR)
        setupForSimpleInterpolation(startPosition, startDirection, endPosition, endDirection);
    else if (distance == DISTANCE_FAR)
        setupForDefaultSpline(local, startPosition, startDirection, entrySide, endPosition, endDirection,
                              exitSide, radius);
    else
        setupForSpecialCaseSpline(local, startPosition, startDirection, entrySide, endPosition, endDirection,
                                  exitSide, radius);
    return entrySide;
}
