#pragma once
// Video kit on Linux: plays movies of our own frame-sequence format (docs/movie-format.md), read
// through the disc stand-in. Frames are decoded into frame buffers the player supplies (the
// frame textures below) and drawn as a textured rectangle through the graphics stand-in; the PCM
// of each frame goes to the sound output chosen with BinkSetSoundSystem. Frames are paced on the
// operating system's clock. Every allocation goes through the memory hooks of BinkSetMemory.
#include "console/GX.h"
#include "console/Types.h"

#include <cstdint>

// Open flag: the player supplies the frame buffers (BinkGetFrameBuffersInfo,
// BinkRegisterFrameBuffers); the kit allocates none.
constexpr u32 BINKNOFRAMEBUFFERS = 0x400;
// Volumes of BinkSetVolume: silence to full.
constexpr s32 kBinkVolumeFull = 32768;
// Frame buffers the kit decodes into alternately, so that one is drawn while the next is written.
constexpr u32 kBinkFrameBufferCount = 2;

using BINKMEMALLOC = void* (*)(u32 bytes);
using BINKMEMFREE = void (*)(void* block);

// Where the kit's sound goes: one call per decoded frame with its interleaved samples, already
// scaled by the movie's volume.
struct BINKSNDOUTPUT
{
    void (*play)(void* user, s16 const* samples, u32 sampleFrames, u32 channels, u32 rate);
    void* user;
};
// Fills the output and returns 1, or returns 0 when the sound layer cannot take the kit's PCM.
using BINKSNDSYSOPEN = s32 (*)(BINKSNDOUTPUT* output);

// One frame buffer: texture memory of the frame's size in GX_TF_RGBA8.
struct BINKFRAMEPLANE
{
    void* Buffer;
    u32 BufferBytes;
};

struct BINKFRAMEBUFFERS
{
    u32 TotalFrames; // buffers in use, kBinkFrameBufferCount
    u32 Width;
    u32 Height;
    GXTexFmt Format;
    u32 FrameNum; // the buffer holding the last decoded frame
    BINKFRAMEPLANE Frames[kBinkFrameBufferCount];
};

// The open movie. The player reads these fields; the rest is the kit's.
struct BINK
{
    u32 Width;
    u32 Height;
    u32 Frames;
    u32 FrameNum; // the current frame, 0 for the first; Frames once the last is passed
    s32 ReadError;
    struct BinkMovie* movie;
};
using HBINK = BINK*;

// The frame textures: the frame buffers and one texture object for each.
struct BINKTEXTURESET
{
    BINKFRAMEBUFFERS bink_buffers;
    GXTexObj textures[kBinkFrameBufferCount];
};

// The output for the console's audio layer. The audio stand-in has no voice that takes PCM, so it
// reports that there is none.
s32 BinkOpenAX(BINKSNDOUTPUT* output);
// 1 when the opener gave an output; 0 leaves the movies silent. The hooks are for an output that
// allocates; the console's takes nothing.
s32 BinkSetSoundSystem(BINKSNDSYSOPEN open, BINKMEMALLOC alloc, BINKMEMFREE free);
// Null hooks restore the kit's own (the host heap, 32-byte aligned).
void BinkSetMemory(BINKMEMALLOC alloc, BINKMEMFREE free);
// Null when the file is missing, cannot be read or is no valid movie; a reason goes to OSReport.
HBINK BinkOpen(char const* name, u32 flags);
void BinkClose(HBINK bink);
void BinkGetFrameBuffersInfo(HBINK bink, BINKFRAMEBUFFERS* buffers);
// The kit decodes into these buffers from now on and sets their FrameNum; they stay the caller's.
void BinkRegisterFrameBuffers(HBINK bink, BINKFRAMEBUFFERS* buffers);
// 1 while the current frame is not due yet.
s32 BinkWait(HBINK bink);
// Reads and decodes the current frame into the next frame buffer and plays its sound; a read the
// disc fails sets ReadError; past the last frame nothing is read. Returns 0.
s32 BinkDoFrame(HBINK bink);
// On to the next frame; past the last one FrameNum stays at Frames.
void BinkNextFrame(HBINK bink);
// 1 when playback is more than one frame behind the clock and a frame after the current one
// exists.
s32 BinkShouldSkip(HBINK bink);
// Volume of the track, 0 (silent) to kBinkVolumeFull; values outside are clamped.
void BinkSetVolume(HBINK bink, u32 track, s32 volume);

// The frame textures over the set's frame buffers (described by BinkGetFrameBuffersInfo): 1 when
// their memory could be had, 0 with nothing allocated.
s32 Create_Bink_textures(BINKTEXTURESET* set);
// Waits until the graphics processor has finished reading the textures.
void Wait_for_Bink_textures(BINKTEXTURESET* set);
// Draws the last decoded frame as a rectangle from (x, y), width x_scale * width, height
// y_scale * height, in the current position matrix's space, modulated by alpha (0 to 1). Flag 1
// draws opaque when alpha is 1.
void Draw_Bink_textures(BINKTEXTURESET* set, u32 width, u32 height, f32 x, f32 y, f32 x_scale, f32 y_scale,
                        f32 alpha, s32 flag);
void Free_Bink_textures(BINKTEXTURESET* set);

// Test control: while off, Create_Bink_textures fails as if no memory could be had.
void BinkStandInSetTextureCreation(bool works);
