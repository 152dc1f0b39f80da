#pragma once
// The header of the video kit stand-in's movie files (docs/movie-format.md): 32 bytes, big-endian.
#include "console/Types.h"

struct BinkMovieHeader
{
    static constexpr u32 kBytes = 32;
    static constexpr u32 kVersion = 1;
    // Limits the kit holds a movie to: the graphics processor's largest texture, about 12 hours at
    // 25 frames a second, and rates the sound layer can play.
    static constexpr u32 kMaxSide = 1024;
    static constexpr u32 kMaxFrames = 1u << 20;
    static constexpr u32 kMaxPCMRate = 48000;
    static constexpr u32 kMaxChannels = 2;

    u16 width = 0;
    u16 height = 0;
    u32 frames = 0;
    // Frames per second as rateNumerator / rateDenominator.
    u32 rateNumerator = 0;
    u32 rateDenominator = 1;
    // Samples per second of one channel; 0 for a silent movie.
    u32 pcmRate = 0;
    u16 channels = 0;
    u16 samplesPerFrame = 0;

    // Bytes of one frame's record: RGB pixels, then the frame's 16-bit samples.
    u64 pixelBytes() const { return u64(width) * height * 3; }
    u64 pcmBytes() const { return u64(samplesPerFrame) * channels * 2; }
    u64 frameBytes() const { return pixelBytes() + pcmBytes(); }
};

// Reads a header and checks it and the file's size against each other; null when the movie is
// valid, otherwise why it is not.
char const* binkReadMovieHeader(u8 const* bytes, u64 fileSize, BinkMovieHeader& header);
void binkWriteMovieHeader(BinkMovieHeader const& header, u8* bytes);
