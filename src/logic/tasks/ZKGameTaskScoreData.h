#pragma once

// The medal thresholds of a challenge task.
struct ZKGameTaskScoreData
{
    int bronze = 0;
    int silver = 0;
    int gold = 0;
};
