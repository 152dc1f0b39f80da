#pragma once

// How much of an emitter's sound the world stands in the way of, for one listener: obstruction
// muffles the direct path only, occlusion every path.
struct ZKSoundObstructionData
{
    float obstruction = 0.0f;
    float occlusion = 0.0f;
};
