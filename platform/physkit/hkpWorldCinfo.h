/*
 * Plain settings with defaults, filled in before a world is built from them. The two methods only
 * overwrite fields, one the broad-phase box and the other the three solver values, so whichever
 * call or direct assignment comes last wins.
 */
#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkAabb.h"

// Everything a world is made from.
class hkpWorldCinfo
{
public:
    // setupSolverInfo does arithmetic on these numbers, so they must stay consecutive from 1, with
    // three stiffnesses to each iteration count.
    enum SolverType
    {
        SOLVER_TYPE_INVALID = 0,
        SOLVER_TYPE_2ITERS_SOFT = 1,
        SOLVER_TYPE_2ITERS_MEDIUM = 2,
        SOLVER_TYPE_2ITERS_HARD = 3,
        SOLVER_TYPE_4ITERS_SOFT = 4,
        SOLVER_TYPE_4ITERS_MEDIUM = 5,
        SOLVER_TYPE_4ITERS_HARD = 6,
        SOLVER_TYPE_8ITERS_SOFT = 7,
        SOLVER_TYPE_8ITERS_MEDIUM = 8,
        SOLVER_TYPE_8ITERS_HARD = 9,
    };
    enum BroadPhaseBorderBehaviour
    {
        BROADPHASE_BORDER_ASSERT = 0,
        BROADPHASE_BORDER_FIX_ENTITY = 1,
        BROADPHASE_BORDER_REMOVE_ENTITY = 2,
        BROADPHASE_BORDER_DO_NOTHING = 3,
    };
    enum ContactPointGeneration
    {
        CONTACT_POINT_ACCEPT_ALWAYS = 0,
        CONTACT_POINT_REJECT_DUBIOUS = 1,
        CONTACT_POINT_REJECT_MANY = 2,
    };
    enum SimulationType
    {
        SIMULATION_TYPE_INVALID = 0,
        SIMULATION_TYPE_DISCRETE = 1,
        SIMULATION_TYPE_CONTINUOUS = 2,
    };

    hkVector4 m_gravity{0.0f, -9.8f, 0.0f, 0.0f};
    // The same box as setBroadPhaseWorldSize(1000) gives.
    hkAabb m_broadPhaseWorldAabb{{-500.0f, -500.0f, -500.0f, 0.0f}, {500.0f, 500.0f, 500.0f, 0.0f}};
    hkReal m_collisionTolerance = 0.1f;
    BroadPhaseBorderBehaviour m_broadPhaseBorderBehaviour = BROADPHASE_BORDER_ASSERT;
    ContactPointGeneration m_contactPointGeneration = CONTACT_POINT_REJECT_MANY;
    SimulationType m_simulationType = SIMULATION_TYPE_CONTINUOUS;
    // This and the next two defaults match SOLVER_TYPE_4ITERS_MEDIUM.
    int m_solverIterations = 4;
    hkReal m_solverTau = 0.6f;
    hkReal m_solverDamp = 1.0f;

    // A cube of the given side round the origin.
    void setBroadPhaseWorldSize(hkReal size);
    // SOLVER_TYPE_INVALID or a value past the last preset leaves the fields unchanged.
    void setupSolverInfo(SolverType type);
};
