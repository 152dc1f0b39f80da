#pragma once

// The console runtime's rand and srand: one linear congruential generator whose state every draw
// in the program shares, so a run seeded alike repeats alike on every host.
class ZKRuntimeRand
{
public:
    static constexpr int kRandMax = 32767;

    // 0 to kRandMax: bits 16 to 30 of the next state.
    static int rand();
    // The next draw continues from seed; the state is 1 until the first call.
    static void srand(unsigned int seed);

private:
    static unsigned int sState;
};
