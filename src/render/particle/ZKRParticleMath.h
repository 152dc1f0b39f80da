#pragma once

// The particles' one random source, shared by every emitter and modifier of every simulator: the
// minimal standard generator (multiplier 16807, modulus 2^31 - 1, Schrage's method).
class ZKRParticleMath
{
public:
    static constexpr int kSeed = 123459876;

    // A draw in (0, 1].
    static float randZeroOne();
    // A draw in (-1, 1].
    static float randPlusMinus() { return 2.0f * randZeroOne() - 1.0f; }
    static float randRange(float a, float b) { return a + (b - a) * randZeroOne(); }

    // The fast approximate 1 / sqrt(x): a bit-pattern guess refined by one Newton step.
    static float invSqrt(float x);

    // Starts the sequence again from its seed; for tests and reproducible runs.
    static void resetSeed(int seed = kSeed);
};
