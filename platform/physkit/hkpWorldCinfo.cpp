/*
 * Turns two shorthand choices, a cube's side and a solver preset, into values for the settings
 * fields.
 */
#include "physkit/hkpWorldCinfo.h"

void hkpWorldCinfo::setBroadPhaseWorldSize(hkReal size)
{
    hkReal const half = 0.5f * size;
    m_broadPhaseWorldAabb = {{-half, -half, -half, 0.0f}, {half, half, half, 0.0f}};
}

void hkpWorldCinfo::setupSolverInfo(SolverType type)
{
    if (type == SOLVER_TYPE_INVALID || type > SOLVER_TYPE_8ITERS_HARD)
        return;
    // Presets run in threes from 1: type 6 gives group 1 and stiffness 2, so 4 iterations, tau 0.8
    // and damp 1.1.
    int const group = (type - 1) / 3; // 2, 4 or 8 iterations
    int const stiffness = (type - 1) % 3; // soft, medium, hard
    static constexpr int kIterations[3] = {2, 4, 8};
    static constexpr hkReal kTau[3] = {0.3f, 0.6f, 0.8f};
    static constexpr hkReal kDamp[3] = {0.9f, 1.0f, 1.1f};
    m_solverIterations = kIterations[group];
    m_solverTau = kTau[stiffness];
    m_solverDamp = kDamp[stiffness];
}
