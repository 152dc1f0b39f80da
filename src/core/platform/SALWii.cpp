/*
 * Implements the system layer on the console's libraries: time, text conversion, remotes, screen
 * defaults and disc errors. The game loop calls update each frame, which checks the disc and
 * carries out a shutdown recorded earlier by shutDown. For input, initializeInput comes first,
 * then initializeGamePad fills the pad slots, and pollGamePads reads them while polling is
 * enabled. Disc error calls are passed to the optical-disc service, with a fixed answer while none
 * is set.
 */
#include "core/platform/SALWii.h"

#include "core/memory/MemAllocatorWii.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/IALScreenCoordsClamper.h"
#include "core/platform/IALWiiGamePad.h"
#include "core/platform/IALWiiGamePadFactory.h"
#include "core/platform/IWiiOpticalDisc.h"
#include "core/platform/SALPerfMon.h"

#include "console/ENC.h"
#include "console/KPAD.h"
#include "console/OS.h"
#include "console/SC.h"
#include "console/VI.h"
#include "console/WPAD.h"

#include <cstring>

bool SALWii::sShutDown = false;
bool SALWii::sGamePadPollingEnabled = false;

namespace
{
// Texts longer than this are not converted (the console's conversion takes signed lengths).
constexpr unsigned long kMaxConvertedLength = 0x7FFFFFFF;

// Counts UTF-16 units before the terminator, so a surrogate pair counts as 2. The text must not be
// null; both callers check that first.
s32 unitCount(char16_t const* text)
{
    s32 n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}
} // namespace

SALWii::~SALWii()
{
    shutDown();
}

void SALWii::shutDown()
{
    // Only records the request; the return to the menu happens in the next update call.
    sShutDown = true;
}

bool SALWii::update()
{
    if (mpOpticalDisc != nullptr)
    {
        // Passing false keeps the frame from waiting on the drive.
        mpOpticalDisc->handlePossibleReadError(false);
    }
    if (sShutDown)
    {
        // Black is queued, flushed to the video registers and given a retrace to take effect, so
        // the picture is already dark when the menu is launched.
        VISetBlack(true);
        VIFlush();
        VIWaitForRetrace();
        OSReturnToMenu();
    }
    // The console never ends the pump; the stand-in does when the host asks the program to stop.
    return OSStandInPump();
}

void SALWii::outputDebugString(char const* text) const
{
    if (text != nullptr)
    {
        // The text goes in as an argument, not as the format, so percent signs in it print as they
        // are.
        OSReport("%s", text);
    }
}

unsigned int SALWii::getCurrentTime() const
{
    // The time base ticks at a quarter of the bus clock, so dividing by clock / 4000 gives
    // milliseconds: at 243 MHz that is 60750 ticks each. The cast keeps the low 32 bits, which
    // wrap about every 49.7 days; unsigned differences stay right across one wrap.
    return static_cast<unsigned int>(OSGetTime() / (OS_BUS_CLOCK / 4000));
}

bool SALWii::installPerfCounters(char const*, char const*)
{
    bool all = true;
    for (int i = 0; i < SALPerfMon::getNumPerfCounters(); ++i)
    {
        SALPerfMon::PerfCounterDef const& def = SALPerfMon::getPerfCounterDef(i);
        // The call stands left of && so that one failure does not skip the remaining counters.
        all = registerPerfCounter(def.name, def.description, def.binding, def.type) && all;
    }
    return all;
}

unsigned long SALWii::computeCharToUnicodeOutputLength(char const* text) const
{
    if (text == nullptr || std::strlen(text) > kMaxConvertedLength)
    {
        return 0;
    }
    s32 srcLength = static_cast<s32>(std::strlen(text));
    s32 dstLength = 0;
    // With a null destination the conversion only measures, leaving the needed length in
    // dstLength.
    if (ENCConvertStringUtf8ToUtf16(nullptr, &dstLength, reinterpret_cast<u8 const*>(text), &srcLength) !=
        ENC_OK)
    {
        return 0;
    }
    return static_cast<unsigned long>(dstLength) + 1;
}

bool SALWii::charToUnicode(char const* text, unsigned long capacity, char16_t* out) const
{
    if (out == nullptr || capacity == 0)
    {
        return false;
    }
    if (text == nullptr || std::strlen(text) > kMaxConvertedLength)
    {
        out[0] = 0;
        return false;
    }
    s32 srcLength = static_cast<s32>(std::strlen(text));
    // One unit is kept back for the terminator: a capacity of 16 converts at most 15. The upper
    // limit keeps the cast from turning a huge capacity negative.
    s32 dstLength = static_cast<s32>(capacity - 1 > kMaxConvertedLength ? kMaxConvertedLength : capacity - 1);
    ENCResult const result =
        ENCConvertStringUtf8ToUtf16(out, &dstLength, reinterpret_cast<u8 const*>(text), &srcLength);
    // The conversion has replaced dstLength with the units written, at most capacity - 1, so the
    // terminator lands inside the buffer even after a failure.
    out[dstLength] = 0;
    return result == ENC_OK;
}

unsigned long SALWii::computeUnicodeToCharOutputLength(char16_t const* text) const
{
    if (text == nullptr)
    {
        return 0;
    }
    s32 srcLength = unitCount(text);
    s32 dstLength = 0;
    if (ENCConvertStringUtf16ToUtf8(nullptr, &dstLength, text, &srcLength) != ENC_OK)
    {
        return 0;
    }
    return static_cast<unsigned long>(dstLength) + 1;
}

int SALWii::unicodeToChar(char16_t const* text, unsigned long capacity, char* out) const
{
    if (out == nullptr || capacity == 0)
    {
        // There is no room even for a terminator, so nothing is written.
        return -1;
    }
    if (text == nullptr)
    {
        out[0] = 0;
        return -1;
    }
    s32 srcLength = unitCount(text);
    // Counted in bytes here, so a character needing several bytes uses up several of them.
    s32 dstLength = static_cast<s32>(capacity - 1 > kMaxConvertedLength ? kMaxConvertedLength : capacity - 1);
    ENCResult const result =
        ENCConvertStringUtf16ToUtf8(reinterpret_cast<u8*>(out), &dstLength, text, &srcLength);
    out[dstLength] = 0;
    return result == ENC_OK ? 0 : -1;
}

void SALWii::initializeInput()
{
    // The allocator must be registered before KPADInit, which starts the remote library that
    // allocates through it.
    WPADRegisterAllocator(WPADMemAlloc, WPADMemFree);
    KPADInit();
}

int SALWii::initializeGamePad(WALWindow* window, std::span<IIALInputState* const> states,
                              std::span<IPALInputEventListener* const> listeners)
{
    int const count = getNumInputDevices();
    for (int i = 0; i < count; ++i)
    {
        // A slot is filled only if both spans reach it with non-null entries. With two states and
        // four listeners, slots 2 and 3 get no pad, yet the function still returns 4.
        if (static_cast<size_t>(i) < states.size() && static_cast<size_t>(i) < listeners.size() &&
            states[i] != nullptr && listeners[i] != nullptr)
        {
            // The slot is overwritten without deleting its old pad, so call shutdownGamePad before
            // initializing again.
            mpGamePads[i] = IALWiiGamePadFactory::createGamePad(i, *states[i], *listeners[i], window);
        }
    }
    return count;
}

void SALWii::shutdownGamePad()
{
    // Iterates by reference so that clearing reaches the array; polling then skips the slot, and a
    // second shutdown deletes only nulls.
    for (IALWiiGamePad*& pad : mpGamePads)
    {
        delete pad;
        pad = nullptr;
    }
}

void SALWii::pollGamePads()
{
    if (!sGamePadPollingEnabled)
    {
        return;
    }
    for (IALWiiGamePad* pad : mpGamePads)
    {
        if (pad != nullptr)
        {
            pad->pollDevice();
        }
    }
}

void SALWii::getDateAndTime(unsigned short& month, unsigned short& day, unsigned short& year,
                            unsigned short& hour, unsigned short& minute, unsigned short& second,
                            unsigned short& dayOfWeek)
{
    OSCalendarTime time{};
    // The fields are narrowed but not renumbered, so month and weekday keep the base
    // OSCalendarTime uses.
    OSTicksToCalendarTime(OSGetTime(), &time);
    month = static_cast<unsigned short>(time.mon);
    day = static_cast<unsigned short>(time.mday);
    year = static_cast<unsigned short>(time.year);
    hour = static_cast<unsigned short>(time.hour);
    minute = static_cast<unsigned short>(time.min);
    second = static_cast<unsigned short>(time.sec);
    dayOfWeek = static_cast<unsigned short>(time.wday);
}

void SALWii::getDateAndTimeForZLib(unsigned short& date, unsigned short& time)
{
    date = 0;
    time = 0;
}

IIALScreenCoordsModifier* SALWii::createScreenCoordsModifier(WALWindow const& window) const
{
    return new (kAllocBucketScreenClampers) IALScreenCoordsClamper(window);
}

void SALWii::getDefaultVideoResolution(int& width, int& height) const
{
    // Only the width follows the console's aspect setting: 608 by 456 is exactly 4:3, and
    // widescreen gets 832 across the same height.
    width = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9 ? 832 : 608;
    height = 456;
}

void SALWii::setPointerScale(float x, float y)
{
    for (IALWiiGamePad* pad : mpGamePads)
    {
        if (pad != nullptr)
        {
            pad->setPointerScale(x, y);
        }
    }
}

bool SALWii::acquireErrorRendererMutex()
{
    // Without a disc service there is no mutex to take, so success lets the caller go on drawing.
    return mpOpticalDisc == nullptr || mpOpticalDisc->acquireErrorRendererMutex();
}

bool SALWii::releaseErrorRendererMutex()
{
    return mpOpticalDisc == nullptr || mpOpticalDisc->releaseErrorRendererMutex();
}

bool SALWii::displayPendingError()
{
    return mpOpticalDisc != nullptr && mpOpticalDisc->serviceError();
}

bool SALWii::evalFileAccessError(bool waiting)
{
    // Without a disc service the answer is false, the same as for a drive that is not idle.
    return mpOpticalDisc != nullptr && mpOpticalDisc->evalErrorState(waiting);
}

void* SALWii::WPADMemAlloc(unsigned int size)
{
    return MEMAllocFromAllocator(&MemAllocatorWii::DemoAllocator2, size);
}

unsigned char SALWii::WPADMemFree(void* block)
{
    // Must name the same allocator as WPADMemAlloc, since blocks go back to the heap they came
    // from.
    MEMFreeToAllocator(&MemAllocatorWii::DemoAllocator2, block);
    return 1;
}
