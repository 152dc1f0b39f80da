#include "console/VI.h"

#include "console/GXDrawQueue.h"
#include "console/GXStandInDrawing.h"
#include "console/OS.h"
#include "console/StandInSetting.h"
#include "console/StandInTrace.h"
#include "console/VIWindow.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
u32 viSettingFromEnvironment(char const* name, u32 fallback)
{
    return static_cast<u32>(StandInSettingNumber(name, fallback, 0xFFFFFFFFu));
}

constexpr u32 kDefaultWidth = 640;
constexpr u32 kDefaultHeight = 456;

struct Video
{
    GXRenderModeObj mode = GXNtsc480IntDf;
    void const* nextFrameBuffer = nullptr;
    VIGamma gamma = VI_GM_1_0;
    u32 shownCount = 0;
    u32 width = kDefaultWidth;
    u32 height = kDefaultHeight;
    // The shown frame as flushed: the frame buffer's bytes (none while black) and the gamma then.
    // It becomes R, G, B bytes only when the window shows it or it is asked for.
    std::vector<u8> shownBytes;
    bool shownBlack = true;
    bool shownUndrawn = false; // copied while the graphics stand-in recorded only
    VIGamma shownGamma = VI_GM_1_0;
    bool converted = true;
    std::vector<u8> shown = std::vector<u8>(kDefaultWidth * kDefaultHeight * 3, 0);
    bool headless = viSettingFromEnvironment("ZK_VI_HEADLESS", 0) != 0;
    VIWindow window;
    std::string screenshotPath;

    // Frames handed over are taken before the video interface goes.
    ~Video() { gxDrawQueue().finish(); }
};

Video& video()
{
    // The drawing queue outlives the video interface, whose frames it may still be taking.
    static GXDrawQueue& queue = gxDrawQueue();
    (void)queue;
    static Video v;
    return v;
}

std::atomic<bool> gBlack{false};
std::atomic<u32> gRetraces{0};

// A channel's (sum >> 8) clamped to a byte, looked up: with Y, U and V bytes the shifted sums lie
// in -277..534.
constexpr int kLowestSum = -288;
constexpr auto kClampedSums = []
{
    std::array<u8, 832> table{};
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
    {
        table[i] = static_cast<u8>(std::clamp(i + kLowestSum, 0, 255));
    }
    return table;
}();

u8 clampByte(int v)
{
    return kClampedSums[v - kLowestSum];
}

// A row's pairs Y0 U Y1 V back to R, G, B: a pair's U and V terms are worked out once for both
// its pixels (an odd last pixel uses its pair's too).
void decodeRow(u8 const* row, u32 width, u8* out)
{
    for (u32 x = 0; x < width; x += 2, row += 4, out += 6)
    {
        int const d = row[1] - 128;
        int const e = row[3] - 128;
        int const red = 409 * e + 128;
        int const green = -100 * d - 208 * e + 128;
        int const blue = 516 * d + 128;
        auto put = [&](int luma, u8* rgb)
        {
            rgb[0] = clampByte((luma + red) >> 8);
            rgb[1] = clampByte((luma + green) >> 8);
            rgb[2] = clampByte((luma + blue) >> 8);
        };
        put(298 * (row[0] - 16), out);
        if (x + 1 < width)
        {
            put(298 * (row[2] - 16), out + 3);
        }
    }
}

void decodeFrame(Video& v)
{
    u32 const stride = (v.width + 15) & ~15u;
    for (u32 y = 0; y < v.height; ++y)
    {
        decodeRow(v.shownBytes.data() + static_cast<std::size_t>(y) * stride * 2, v.width,
                  v.shown.data() + static_cast<std::size_t>(y) * v.width * 3);
    }
}

void applyGamma(Video& v)
{
    if (v.shownGamma == VI_GM_1_0)
    {
        return;
    }
    u8 table[256];
    f32 const exponent = 10.0f / static_cast<f32>(v.shownGamma);
    for (int i = 0; i < 256; ++i)
    {
        table[i] = static_cast<u8>(std::lround(255.0f * std::pow(i / 255.0f, exponent)));
    }
    for (u8& byte : v.shown)
    {
        byte = table[byte];
    }
}

// The shown frame as R, G, B bytes, converted from the flushed frame when first needed.
u8 const* shownFrame(Video& v)
{
    if (v.shownUndrawn && !v.shownBlack)
    {
        OSReport("VI: the shown frame was not drawn: the graphics stand-in records only (ZK_GX_RECORD_ONLY); "
                 "whatever reads frames turns that off first\n");
    }
    if (!v.converted)
    {
        v.shown.resize(static_cast<std::size_t>(v.width) * v.height * 3);
        if (v.shownBlack)
        {
            std::fill(v.shown.begin(), v.shown.end(), u8{0});
        }
        else
        {
            decodeFrame(v);
            applyGamma(v);
        }
        v.converted = true;
    }
    return v.shown.data();
}
} // namespace

void VIInit()
{
    OSStandInTrace("VIInit");
    Video& v = video();
    if (!v.headless && !v.window.isOpen() && !v.window.open())
    {
        v.headless = true;
    }
    if (v.window.isOpen())
    {
        GXStandInSetRecordOnly(false); // the window shows every frame
    }
}

void VIConfigure(GXRenderModeObj const* mode)
{
    if (mode != nullptr)
    {
        video().mode = *mode;
    }
}

void VISetNextFrameBuffer(void* frameBuffer)
{
    video().nextFrameBuffer = frameBuffer;
}

// A frame buffer handed over to be shown: it becomes the shown frame once the drawing sent before
// it (the copy into it above all) is done, as the video interface scans out what the graphics
// processor has copied while the CPU goes on with the next frame.
struct VIShowJob
{
    u8 const* frameBuffer;
    std::size_t bytes;
    u32 width;
    u32 height;
    VIGamma gamma;
    bool black;
    bool undrawn;

    static void run(GXState const*, void const* parameters)
    {
        static_cast<VIShowJob const*>(parameters)->show(video());
    }

    void show(Video& v) const
    {
        v.width = width;
        v.height = height;
        v.shownBlack = black;
        v.shownUndrawn = undrawn;
        if (!black)
        {
            v.shownBytes.assign(frameBuffer, frameBuffer + bytes);
        }
        v.shownGamma = gamma;
        v.converted = false;
        ++v.shownCount;
    }
};

static_assert(sizeof(VIShowJob) <= GXDrawQueue::kMaxJobBytes);

void VIFlush()
{
    Video& v = video();
    if (v.nextFrameBuffer == nullptr)
    {
        return;
    }
    u32 const width = std::clamp<u32>(v.mode.fbWidth, 1, 720);
    u32 const height = std::clamp<u32>(v.mode.xfbHeight, 1, 574);
    // A frame buffer in a console arena must hold the picture the mode describes.
    std::size_t const bytes = static_cast<std::size_t>((width + 15) & ~15u) * height * 2;
    auto const* const first = static_cast<u8 const*>(v.nextFrameBuffer);
    auto const* const end = static_cast<u8 const*>(OSStandInArenaEnd(first));
    if (end != nullptr && static_cast<std::size_t>(end - first) < bytes)
    {
        OSReport("VIFlush: frame buffer smaller than the picture, not shown\n");
        return;
    }
    VIShowJob const job{first, bytes, width, height, v.gamma, gBlack.load(), GXStandInDisplayCopyUndrawn()};
    if (v.window.isOpen())
    {
        // The window is drawn on the game thread: it waits for the frame.
        gxDrawQueue().finish();
        job.show(v);
        v.window.present(shownFrame(v), v.width, v.height);
        return;
    }
    gxDrawQueue().addJob(nullptr, 0, &VIShowJob::run, &job, sizeof job);
}

void VIWaitForRetrace()
{
    gRetraces.fetch_add(1);
}

void VISetBlack(BOOL black)
{
    OSStandInTrace(black ? "VISetBlack(true)" : "VISetBlack(false)");
    gBlack.store(black != 0);
}

void VISetGamma(VIGamma gamma)
{
    video().gamma = std::clamp(gamma, VI_GM_0_1, VI_GM_3_0);
}

u32 VIGetTvFormat()
{
    return viSettingFromEnvironment("ZK_VI_TV_FORMAT", VI_NTSC);
}

u32 VIGetDTVStatus()
{
    return viSettingFromEnvironment("ZK_VI_DTV", 0) != 0 ? 1 : 0;
}

bool VIStandInIsBlack()
{
    return gBlack.load();
}

u32 VIStandInRetraceCount()
{
    return gRetraces.load();
}

GXRenderModeObj const& VIStandInGetMode()
{
    return video().mode;
}

u8 const* VIStandInShownFrame(u32* width, u32* height)
{
    gxDrawQueue().finish(); // the frames handed over are shown
    *width = video().width;
    *height = video().height;
    return shownFrame(video());
}

u32 VIStandInShownFrameCount()
{
    gxDrawQueue().finish();
    return video().shownCount;
}

bool VIStandInIsHeadless()
{
    return !video().window.isOpen();
}

void VIStandInSetHeadless(bool headless)
{
    video().headless = headless;
    if (headless)
    {
        video().window.close();
    }
}

void VIStandInSetScreenshotPath(char const* path)
{
    video().screenshotPath = path != nullptr ? path : "";
}

bool VIStandInScreenshotWanted()
{
    return !video().screenshotPath.empty();
}

bool VIStandInWriteScreenshot(char const* path)
{
    gxDrawQueue().finish();
    Video& v = video();
    u8 const* const frame = shownFrame(v);
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = v.width;
    image.height = v.height;
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path, 0, frame, static_cast<png_int_32>(v.width * 3), nullptr) == 0)
    {
        std::fprintf(stderr, "Cannot write the screenshot to %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

bool VIStandInPumpWindow()
{
    return video().window.pump();
}

void VIStandInShutdown()
{
    Video& v = video();
    if (!v.screenshotPath.empty())
    {
        VIStandInWriteScreenshot(v.screenshotPath.c_str());
    }
    v.window.close();
}
