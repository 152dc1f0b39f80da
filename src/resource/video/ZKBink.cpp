/*
 * Drives the Bink kit: startMovie opens a movie and gives the kit textures to decode into, draw
 * waits for, decodes and shows its frames, and update steps the sound fade. A failed open goes one
 * of two ways: after a disc error the path waits in mRetryPath for update to try again, otherwise
 * StopMovie is queued. The handle and textures are file-wide, and a non-null sBink is what marks a
 * movie as open, so code must test it before use. init installs the kit's memory hooks and belongs
 * before the first open.
 */
#include "resource/video/ZKBink.h"

#include "core/file/IZKFileAbstractionLayer.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/SALAlignedMemoryAllocator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/SAL.h"
#include "core/string/ZKStaticString.h"
#include "render/device/IRALDevice.h"
#include "render/device/RALViewport.h"

#include "console/MTX.h"
#include "console/OS.h"
#include "videokit/Bink.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucketVideo = static_cast<eAllocBucket>(15);
constexpr unsigned long kPathCapacity = 256;

// One movie at a time, whichever player opened it.
HBINK sBink = nullptr;
BINKTEXTURESET sTextures{};
SALAlignedMemoryAllocator<unsigned int, 32> sAllocator;

void* allocateKitMemory(u32 bytes)
{
    return sAllocator.allocate(bytes, kAllocBucketVideo);
}

void freeKitMemory(void* block)
{
    sAllocator.deallocate(block);
}

void closeMovie()
{
    // The textures go while the movie is still open. The null handle then lets the next startMovie
    // through.
    Free_Bink_textures(&sTextures);
    BinkClose(sBink);
    sBink = nullptr;
}

// Takes the left 3x3 as rows and the fourth column as the translation. The bottom row is dropped,
// so this suits affine and orthographic matrices but not a perspective one.
ZKUTransform fromRows(float const (&rows)[4][4])
{
    ZKUTransform transform;
    for (int row = 0; row < 3; ++row)
    {
        transform.setRow(row, ZKUVector3(rows[row][0], rows[row][1], rows[row][2]));
    }
    transform.setTranslation(ZKUVector3(rows[0][3], rows[1][3], rows[2][3]));
    return transform;
}
} // namespace

ZKBink::ZKBink(IZKUMessageHandler& handler, IRALDevice& device) : mDevice(device), mHandler(handler)
{
    if (BinkSetSoundSystem(BinkOpenAX, allocateKitMemory, freeKitMemory) == 0)
    {
        OSReport("ZKBink: Unable to switch to AX as output layer\n");
    }
}

bool ZKBink::init()
{
    BinkSetMemory(allocateKitMemory, freeKitMemory);
    return true;
}

void ZKBink::startMovie(char const* path)
{
    if (sBink != nullptr)
    {
        return;
    }
    mCurrentPath = path;
    mRetryPath.clear();
    // The flag keeps the kit from making its own frame buffers; the textures registered below take
    // their place.
    sBink = path != nullptr ? BinkOpen(path, BINKNOFRAMEBUFFERS) : nullptr;
    if (sBink == nullptr)
    {
        if (path == nullptr || !discHasError())
        {
            endUnplayable(path, "it is missing or no movie");
            return;
        }
        char16_t wide[kPathCapacity] = {};
        // Stops at 255 characters so that the zeroed array keeps its terminator. The cast stops a
        // signed char from being sign-extended: byte 0xE9 becomes 0x00E9, not 0xFFE9.
        for (unsigned long i = 0; i + 1 < kPathCapacity && path[i] != '\0'; ++i)
        {
            wide[i] = static_cast<unsigned char>(path[i]);
        }
        if (IZKFileAbstractionLayer* disc = IZKFileAbstractionLayer::getInstance(kVirtualDevicePackages))
        {
            disc->beginTestDriveAccessibility(wide);
        }
        // A non-empty retry path keeps isActive true and makes update end the accessibility test
        // and open the movie again.
        mRetryPath = path;
        return;
    }
    // The order matters: the kit describes the buffers it needs, the textures are made from that
    // description, and only then are they registered for decoding.
    BinkGetFrameBuffersInfo(sBink, &sTextures.bink_buffers);
    if (Create_Bink_textures(&sTextures) == 0)
    {
        closeMovie();
        endUnplayable(path, "its frame textures cannot be made");
        return;
    }
    BinkRegisterFrameBuffers(sBink, &sTextures.bink_buffers);
    placeMovie();
}

void ZKBink::endUnplayable(char const* path, char const* why)
{
    OSReport("ZKBink: Cannot play the movie \"%s\": %s.\n", path != nullptr ? path : "", why);
    if (ZKUMessage* const stop = new (kAllocBucketGeneral) ZKUMessage(ZKUMsg::StopMovie))
    {
        mHandler.enqueueMessage(stop);
    }
}

void ZKBink::placeMovie()
{
    RALViewport viewport;
    mDevice.getViewport(viewport);
    // The smaller ratio fits the whole picture and keeps its shape. A 512 by 256 movie in a 640 by
    // 480 viewport gives min(1.25, 1.875) = 1.25, so it covers 640 by 320 and showFrame leaves 80
    // pixels above and below.
    mFitScale = std::min(static_cast<float>(viewport.width) / static_cast<float>(sBink->Width),
                         static_cast<float>(viewport.height) / static_cast<float>(sBink->Height));
    mHorizontalScale = 1.0f;
    mVerticalScale = 1.0f;
}

void ZKBink::stopMovie()
{
    if (sBink != nullptr)
    {
        closeMovie();
    }
}

bool ZKBink::isAtEndOfMovie() const
{
    return sBink == nullptr || sBink->FrameNum >= sBink->Frames;
}

void ZKBink::muteMovie()
{
    if (sBink != nullptr)
    {
        mFadingOut = true;
        mFadingIn = false;
        // The fade starts from full whatever the volume was: the next updates give 24576, 16384,
        // 8192 and 0.
        mVolume = kVolumeFull;
    }
}

void ZKBink::unmuteMovie()
{
    if (sBink != nullptr)
    {
        mFadingIn = true;
        mFadingOut = false;
        mVolume = 0;
    }
}

void ZKBink::update()
{
    if (!mRetryPath.empty())
    {
        if (IZKFileAbstractionLayer* disc = IZKFileAbstractionLayer::getInstance(kVirtualDevicePackages))
        {
            disc->endTestDriveAccessibility();
        }
        // A copy, because startMovie clears mRetryPath before it opens the path it was given.
        ZKStaticString<kPathCapacity> const path(mRetryPath);
        startMovie(path.c_str());
    }
    if (mFadingOut)
    {
        mVolume -= kVolumeStep;
    }
    else if (mFadingIn)
    {
        mVolume += kVolumeStep;
    }
    mVolume = std::clamp(mVolume, 0, kVolumeFull);
    // Each end of the range finishes only the fade that leads to it. The step comes before this
    // test, so a fade that has just begun has already left its starting end.
    if (mVolume == kVolumeFull)
    {
        mFadingIn = false;
    }
    else if (mVolume == 0)
    {
        mFadingOut = false;
    }
    if (sBink != nullptr)
    {
        BinkSetVolume(sBink, 0, mVolume);
    }
}

bool ZKBink::draw(IRALDevice&, bool hold)
{
    if (isAtEndOfMovie())
    {
        return false;
    }
    mDevice.resetDeviceStates();
    if (hold)
    {
        // Draws the textures as last decoded, without waiting, decoding or advancing.
        showFrame();
        mDevice.resetDeviceStates();
        return true;
    }
    // Blocks the caller until the kit says the frame is due.
    while (BinkWait(sBink) != 0)
    {
    }
    // Decoding writes into the textures, so earlier drawing from them has to be finished.
    Wait_for_Bink_textures(&sTextures);
    BinkDoFrame(sBink);
    // When playback has fallen behind, late frames are still decoded but not shown.
    while (BinkShouldSkip(sBink) != 0)
    {
        BinkNextFrame(sBink);
        // The handler may have closed or reopened the movie, leaving sBink null or on another
        // frame, so this draw ends without touching it again.
        if (handlePossibleReadError())
        {
            return true;
        }
        BinkDoFrame(sBink);
    }
    showFrame();
    if (!isAtEndOfMovie())
    {
        BinkNextFrame(sBink);
        if (handlePossibleReadError())
        {
            return true;
        }
    }
    mDevice.resetDeviceStates();
    if (isAtEndOfMovie())
    {
        // Comes last because a listener may call stopMovie, after which sBink is null.
        mHandler.dispatchMessage(ZKUMessage(ZKUMsg::StopMovie));
    }
    return true;
}

bool ZKBink::isActive() const
{
    return !isAtEndOfMovie() || !mRetryPath.empty();
}

bool ZKBink::discHasError()
{
    SAL* const sal = SAL::getInstance();
    // evalFileAccessError answers false on an error, hence the negation. Without a SAL the disc
    // counts as readable.
    return sal != nullptr && !sal->evalFileAccessError(false);
}

void ZKBink::showFrame()
{
    RALViewport viewport;
    mDevice.getViewport(viewport);
    float const width = static_cast<float>(viewport.width);
    float const height = static_cast<float>(viewport.height);
    float const xScale = mHorizontalScale * mFitScale;
    float const yScale = mVerticalScale * mFitScale;
    float const x = (width - xScale * static_cast<float>(sBink->Width)) * 0.5f;
    float const y = (height - yScale * static_cast<float>(sBink->Height)) * 0.5f;

    mDevice.setTransformWorld(ZKUTransform::identity());
    float ortho[4][4];
    C_MTXOrtho(ortho, height * 0.5f, -height * 0.5f, -width * 0.5f, width * 0.5f, 0.0f, 1.0f);
    ZKUTransform projection = fromRows(ortho);
    mDevice.setTransformProj(projection);
    // Pixels from the top-left corner, y down, onto the centred projection.
    float const view[4][4] = {
        {1.0f, 0.0f, 0.0f, -width * 0.5f}, {0.0f, -1.0f, 0.0f, height * 0.5f}, {0.0f, 0.0f, 1.0f, 0.0f}, {}};
    // In a 640 by 480 viewport, pixel (0, 0) lands on (-320, 240) and pixel (640, 480) on (320,
    // -240), the corners of the projection.
    mDevice.setTransformView(fromRows(view));

    int const passes = mDevice.beginMainPasses();
    for (int pass = 0; pass < passes; ++pass)
    {
        mDevice.beginMainPass(pass);
        Draw_Bink_textures(&sTextures, sBink->Width, sBink->Height, x, y, xScale, yScale, 1.0f, 1);
        mDevice.endMainPass();
    }
    mDevice.endMainPasses();
}

bool ZKBink::handlePossibleReadError()
{
    if (sBink == nullptr || sBink->ReadError == 0)
    {
        return false;
    }
    if (SAL* const sal = SAL::getInstance())
    {
        sal->evalFileAccessError(false);
    }
    if (!mCurrentPath.empty())
    {
        // startMovie assigns its argument to mCurrentPath, so it gets a copy rather than that
        // string's own buffer. The stop must come first, since startMovie does nothing while a
        // movie is open; playback begins again from the start.
        ZKStaticString<kPathCapacity> const path(mCurrentPath);
        stopMovie();
        startMovie(path.c_str());
    }
    return true;
}
