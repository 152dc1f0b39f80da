/*
 * Plays movies from the disc stored as equal-sized frame records, each holding RGB pixels followed
 * by big-endian 16-bit samples. BinkOpen checks the header and allocates the working buffers; each
 * frame then goes through BinkWait, BinkDoFrame and BinkNextFrame, timed by the OS clock from the
 * first BinkDoFrame. Decoded pixels go into the next of a ring of textures that the caller
 * registers, and Draw_Bink_textures draws the current one as a quad. Memory comes from the hooks
 * set by BinkSetMemory.
 */
#include "videokit/Bink.h"

#include "console/ConsoleBigEndian.h"
#include "console/DVD.h"
#include "console/GXTexels.h"
#include "console/OS.h"
#include "videokit/BinkMovieFormat.h"

#include <algorithm>
#include <cstdlib>
#include <new>

struct BinkMovie
{
    DVDFileInfo file;
    BinkMovieHeader header;
    // One frame's record as read, its pixels as colour words, its samples scaled for playing.
    u8* record;
    u32* colors;
    s16* samples;
    // Belongs to the caller and is null until registered; closing the movie does not free it.
    BINKFRAMEBUFFERS* buffers;
    OSTime start;
    // Set with the start time by the first BinkDoFrame; until then no frame is waited for or
    // skipped.
    bool started;
    s32 volume;
};

namespace
{
void* hostAllocate(u32 bytes)
{
    // aligned_alloc wants a size that is a multiple of the alignment, so 33 bytes become 64; a
    // request for 0 still gives a 32-byte block.
    return std::aligned_alloc(32, (std::max<u32>(bytes, 1) + 31) & ~31u);
}

void hostFree(void* block)
{
    std::free(block);
}

BINKMEMALLOC gAllocate = hostAllocate;
BINKMEMFREE gFree = hostFree;
BINKSNDOUTPUT gSound{};
bool gTextureCreationWorks = true;

bool isDriveError(s32 status)
{
    return status == kDVDStateFatal || status == kDVDStateNoDisc || status == kDVDStateWrongDisc ||
           status == kDVDStateRetry;
}

// True when the whole range was read and the drive reported no error doing it.
bool readDisc(DVDFileInfo& file, void* buffer, u64 length, u64 offset)
{
    // Checked before the read, so none is started on a drive already in error.
    if (isDriveError(DVDGetDriveStatus()))
    {
        return false;
    }
    // The read is expected to be complete when the call returns: a command block that is not idle
    // by then counts as a failure.
    return DVDReadAsyncPrio(&file, buffer, static_cast<s32>(length), static_cast<s32>(offset), nullptr, 2) !=
               0 &&
           DVDGetCommandBlockStatus(&file) == kDVDStateIdle && !isDriveError(DVDGetDriveStatus());
}

template <class T> T* allocateArray(u64 count)
{
    // Null means either no elements or no memory; a caller whose count may be 0 has to tell the
    // two apart.
    return count == 0 ? nullptr : static_cast<T*>(gAllocate(static_cast<u32>(count * sizeof(T))));
}

void release(void* block)
{
    if (block != nullptr)
    {
        gFree(block);
    }
}

void freeMovie(BINK* bink)
{
    BinkMovie* movie = bink->movie;
    // Also cleans up after a failed open, when some of the buffers may still be null. The movie
    // goes after its buffers because it holds their pointers.
    DVDClose(&movie->file);
    release(movie->samples);
    release(movie->colors);
    release(movie->record);
    release(movie);
    release(bink);
}

// Why the file cannot be played, or null once its header is read and checked.
char const* readHeader(BinkMovie& movie)
{
    u8 bytes[BinkMovieHeader::kBytes] = {};
    // A file shorter than a header is not read at all; binkReadMovieHeader gets the true length to
    // judge it by.
    if (movie.file.length >= sizeof bytes && !readDisc(movie.file, bytes, sizeof bytes, 0))
    {
        return "the disc could not be read";
    }
    return binkReadMovieHeader(bytes, movie.file.length, movie.header);
}

bool allocateScratch(BinkMovie& movie)
{
    BinkMovieHeader const& h = movie.header;
    movie.record = allocateArray<u8>(h.frameBytes());
    movie.colors = allocateArray<u32>(u64(h.width) * h.height);
    movie.samples = allocateArray<s16>(u64(h.samplesPerFrame) * h.channels);
    // A silent movie has no samples array, so null there is not a failure.
    return movie.record != nullptr && movie.colors != nullptr &&
           (h.pcmBytes() == 0 || movie.samples != nullptr);
}

// Ticks from the first frame to frame n (0 for the first); the header's limits keep this in range.
OSTime frameTime(BinkMovieHeader const& h, u32 n)
{
    // Counted from the first frame and divided last, so rounding does not add up over the movie.
    // At 30000/1001 frames a second, frame 30 is due after 1.001 seconds.
    return static_cast<OSTime>(u64(n) * OS_TIMER_CLOCK * h.rateDenominator / h.rateNumerator);
}

void decodePixels(BinkMovie& movie)
{
    BINKFRAMEBUFFERS* buffers = movie.buffers;
    // Without registered buffers only the picture is dropped; BinkDoFrame still plays the sound.
    if (buffers == nullptr || buffers->TotalFrames == 0)
    {
        return;
    }
    BinkMovieHeader const& h = movie.header;
    u8 const* rgb = movie.record;
    u64 const pixels = u64(h.width) * h.height;
    for (u64 i = 0; i < pixels; ++i, rgb += 3)
    {
        movie.colors[i] = gxPackColor(rgb[0], rgb[1], rgb[2], 255);
    }
    // Decoding into the buffer after the current one leaves the picture on show untouched.
    u32 const next = (buffers->FrameNum + 1) % buffers->TotalFrames;
    BINKFRAMEPLANE const& plane = buffers->Frames[next];
    // With a freed or undersized buffer FrameNum stays as it is, so the earlier picture remains
    // current.
    if (plane.Buffer == nullptr || plane.BufferBytes < gxTexelBytes(GX_TF_RGBA8, h.width, h.height))
    {
        return;
    }
    gxEncodeTexels(GX_TF_RGBA8, movie.colors, nullptr, h.width, h.height, static_cast<u8*>(plane.Buffer));
    // The graphics chip reads main memory, not the processor's cache, so the texels are flushed
    // out first; its own texture cache may hold older texels of this address and is emptied. Only
    // then does the buffer become current.
    DCFlushRange(plane.Buffer, plane.BufferBytes);
    GXInvalidateTexAll();
    buffers->FrameNum = next;
}

void playSound(BinkMovie& movie)
{
    BinkMovieHeader const& h = movie.header;
    if (gSound.play == nullptr || h.pcmBytes() == 0)
    {
        return;
    }
    u8 const* be = movie.record + h.pixelBytes();
    u32 const count = u32(h.samplesPerFrame) * h.channels;
    for (u32 i = 0; i < count; ++i, be += 2)
    {
        s32 const sample = static_cast<s16>(ConsoleBigEndian::read16(be));
        // The volume is kept between 0 and kBinkVolumeFull, so scaling never makes a sample louder
        // and the result fits 16 bits.
        movie.samples[i] = static_cast<s16>(sample * movie.volume / kBinkVolumeFull);
    }
    gSound.play(gSound.user, movie.samples, h.samplesPerFrame, h.channels, h.pcmRate);
}
} // namespace

// The 0 makes BinkSetSoundSystem report failure and leave sound off when given this opener.
s32 BinkOpenAX(BINKSNDOUTPUT*)
{
    return 0;
}

s32 BinkSetSoundSystem(BINKSNDSYSOPEN open, BINKMEMALLOC, BINKMEMFREE)
{
    gSound = {};
    if (open == nullptr || open(&gSound) == 0)
    {
        // Cleared again in case the failed opener had filled in part of it; playSound goes by the
        // play pointer.
        gSound = {};
        return 0;
    }
    return 1;
}

void BinkSetMemory(BINKMEMALLOC alloc, BINKMEMFREE free)
{
    // The hooks change as a pair: one null brings back both host functions. Blocks already held
    // are freed by the new hook, so change hooks only while none are held.
    bool const own = alloc == nullptr || free == nullptr;
    gAllocate = own ? hostAllocate : alloc;
    gFree = own ? hostFree : free;
}

HBINK BinkOpen(char const* name, u32)
{
    auto* bink = static_cast<BINK*>(gAllocate(sizeof(BINK)));
    auto* movie = static_cast<BinkMovie*>(gAllocate(sizeof(BinkMovie)));
    if (bink == nullptr || movie == nullptr)
    {
        release(movie);
        release(bink);
        OSReport("BinkOpen: no memory for %s\n", name != nullptr ? name : "(null)");
        return nullptr;
    }
    // The hook returns raw memory, so the movie is constructed in place; its pointers become null,
    // and from here freeMovie can undo a failure at any step.
    new (movie) BinkMovie{};
    *bink = BINK{0, 0, 0, 0, 0, movie};
    movie->file.hostFile = -1;
    movie->volume = kBinkVolumeFull;
    if (name == nullptr || !DVDOpen(name, &movie->file))
    {
        OSReport("BinkOpen: %s is not on the disc\n", name != nullptr ? name : "(null)");
        freeMovie(bink);
        return nullptr;
    }
    char const* const reason = readHeader(*movie);
    // The header comes first because the buffers are sized from it; if it is rejected, nothing
    // more is allocated.
    if (reason != nullptr || !allocateScratch(*movie))
    {
        OSReport("BinkOpen: %s cannot be played: %s\n", name, reason != nullptr ? reason : "no memory");
        freeMovie(bink);
        return nullptr;
    }
    bink->Width = movie->header.width;
    bink->Height = movie->header.height;
    bink->Frames = movie->header.frames;
    return bink;
}

void BinkClose(HBINK bink)
{
    if (bink != nullptr)
    {
        freeMovie(bink);
    }
}

void BinkGetFrameBuffersInfo(HBINK bink, BINKFRAMEBUFFERS* buffers)
{
    *buffers = BINKFRAMEBUFFERS{};
    buffers->TotalFrames = kBinkFrameBufferCount;
    buffers->Width = bink->Width;
    buffers->Height = bink->Height;
    buffers->Format = GX_TF_RGBA8;
    // Starts on the last buffer so that the first decoded frame lands in buffer 0.
    buffers->FrameNum = kBinkFrameBufferCount - 1;
}

void BinkRegisterFrameBuffers(HBINK bink, BINKFRAMEBUFFERS* buffers)
{
    bink->movie->buffers = buffers;
}

s32 BinkWait(HBINK bink)
{
    // A stepped clock stands still until the next frame, so the frame it has reached is shown now.
    if (OSStandInClockIsStepped())
    {
        return 0;
    }
    BinkMovie const& movie = *bink->movie;
    // 1 means the frame at FrameNum is not due yet.
    return movie.started && OSGetTime() < movie.start + frameTime(movie.header, bink->FrameNum) ? 1 : 0;
}

s32 BinkDoFrame(HBINK bink)
{
    BinkMovie& movie = *bink->movie;
    if (!movie.started)
    {
        // The clock starts at the first decoded frame, not at opening, so time spent in between
        // does not make the movie late.
        movie.started = true;
        movie.start = OSGetTime();
    }
    BinkMovieHeader const& h = movie.header;
    if (bink->FrameNum >= bink->Frames)
    {
        return 0;
    }
    // Equal-sized records let any frame be found by multiplying, so skipped frames need not be
    // read.
    u64 const offset = BinkMovieHeader::kBytes + u64(bink->FrameNum) * h.frameBytes();
    if (!readDisc(movie.file, movie.record, h.frameBytes(), offset))
    {
        // A failed read leaves the picture as it was and plays no sound; nothing here clears the
        // flag again.
        bink->ReadError = 1;
        return 0;
    }
    decodePixels(movie);
    playSound(movie);
    return 0;
}

void BinkNextFrame(HBINK bink)
{
    // Stops at Frames, one past the last frame, where BinkDoFrame no longer reads anything.
    bink->FrameNum = std::min(bink->FrameNum + 1, bink->Frames);
}

s32 BinkShouldSkip(HBINK bink)
{
    BinkMovie const& movie = *bink->movie;
    // A frame is skipped once the one after it is overdue. The last is never skipped: with 10
    // frames, FrameNum 9 fails the 10 < 10 test.
    return movie.started && bink->FrameNum + 1 < bink->Frames &&
                   OSGetTime() > movie.start + frameTime(movie.header, bink->FrameNum + 1)
               ? 1
               : 0;
}

void BinkSetVolume(HBINK bink, u32, s32 volume)
{
    bink->movie->volume = std::clamp(volume, 0, kBinkVolumeFull);
}

s32 Create_Bink_textures(BINKTEXTURESET* set)
{
    BINKFRAMEBUFFERS& buffers = set->bink_buffers;
    // BinkGetFrameBuffersInfo must have filled in the buffers first: it gives the size, and its
    // reset leaves planes null, so a failure part-way can free the whole set.
    u32 const bytes = static_cast<u32>(gxTexelBytes(GX_TF_RGBA8, buffers.Width, buffers.Height));
    for (u32 i = 0; i < kBinkFrameBufferCount; ++i)
    {
        buffers.Frames[i].Buffer = gTextureCreationWorks && bytes != 0 ? gAllocate(bytes) : nullptr;
        buffers.Frames[i].BufferBytes = bytes;
        if (buffers.Frames[i].Buffer == nullptr)
        {
            Free_Bink_textures(set);
            return 0;
        }
        // Black until the first frame is decoded.
        std::fill_n(static_cast<u8*>(buffers.Frames[i].Buffer), bytes, u8(0));
        GXInitTexObj(&set->textures[i], buffers.Frames[i].Buffer, static_cast<u16>(buffers.Width),
                     static_cast<u16>(buffers.Height), GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, 0);
        GXInitTexObjLOD(&set->textures[i], GX_LINEAR, GX_LINEAR, 0.0f, 0.0f, 0.0f, 0, 0, GX_ANISO_1);
    }
    return 1;
}

void Wait_for_Bink_textures(BINKTEXTURESET*)
{
    // Blocks until the graphics chip has finished the drawing sent so far, after which the
    // textures can be overwritten or freed.
    GXDrawDone();
}

void Draw_Bink_textures(BINKTEXTURESET* set, u32 width, u32 height, f32 x, f32 y, f32 x_scale, f32 y_scale,
                        f32 alpha, s32 flag)
{
    BINKFRAMEBUFFERS const& buffers = set->bink_buffers;
    if (buffers.TotalFrames == 0 || buffers.Frames[buffers.FrameNum].Buffer == nullptr)
    {
        return;
    }
    GXLoadTexObj(&set->textures[buffers.FrameNum], GX_TEXMAP0);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT7, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT7, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetNumChans(0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    // The colour is the texture's own, while alpha comes only from the constant set below, so the
    // texels' alpha has no effect.
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, 1, GX_TEVPREV);
    // Blending is off only for flag 1 at full alpha; any other flag blends even then.
    bool const opaque = flag == 1 && alpha >= 1.0f;
    // Adding a half rounds to the nearest step: alpha 0.5 gives 128.
    u8 const a = static_cast<u8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    GXSetTevKColor(GX_KCOLOR0, GXColor{255, 255, 255, a});
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K0_A);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, 1, GX_TEVPREV);
    GXSetBlendMode(opaque ? GX_BM_NONE : GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    // With no depth test, depth writing or culling, the quad covers whatever was drawn before it,
    // and a negative scale mirrors it instead of hiding it.
    GXSetZMode(0, GX_ALWAYS, 0);
    GXSetCullMode(GX_CULL_NONE);
    f32 const right = x + x_scale * static_cast<f32>(width);
    f32 const bottom = y + y_scale * static_cast<f32>(height);
    GXBegin(GX_QUADS, GX_VTXFMT7, 4);
    GXPosition3f32(x, y, 0.0f);
    GXTexCoord2f32(0.0f, 0.0f);
    GXPosition3f32(right, y, 0.0f);
    GXTexCoord2f32(1.0f, 0.0f);
    GXPosition3f32(right, bottom, 0.0f);
    GXTexCoord2f32(1.0f, 1.0f);
    GXPosition3f32(x, bottom, 0.0f);
    GXTexCoord2f32(0.0f, 1.0f);
    GXEnd();
}

void Free_Bink_textures(BINKTEXTURESET* set)
{
    for (BINKFRAMEPLANE& plane : set->bink_buffers.Frames)
    {
        release(plane.Buffer);
        // Null makes a second call harmless and makes decoding and drawing pass over the buffer.
        plane.Buffer = nullptr;
    }
}

void BinkStandInSetTextureCreation(bool works)
{
    // When off, Create_Bink_textures fails at its first buffer along the same path as running out
    // of memory.
    gTextureCreationWorks = works;
}
