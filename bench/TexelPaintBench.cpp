// Painting 256 x 256 RGBA textures as the care tools and the coat generator do, each beside a plain
// loop over the same tiled bytes: a graded disc of radius 25 texels taken away (target 0.2 ms), a
// whole-texture subtract pass a row at a time (1 ms) and a coat of one fill and two mask blends
// (5 ms). The texture is locked once per batch.
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "render/device/IRALTexture.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/device/RALTextureManipUtil.h"
#include "render/material/ZKRTexture.h"
#include "render/material/ZKRTextureFactory.h"
#include "render/material/ZKRTextureGenColorFill.h"
#include "render/material/ZKRTextureGenLayerBlender.h"
#include "render/material/ZKRTextureGenerator.h"
#include "render/material/ZKRTextureManipulator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace
{
// Measures three kinds of texture painting through the library, each followed by a hand-written
// loop that does comparable work on the raw bytes. A shared canvas sets up the platform, message
// bus, device and one RGBA8 texture in a fixed order, and a derived one adds two masks and a
// generator. The hand-written loops find their bytes through a single address function for the
// tiled layout, except where each byte is treated alike. Locks are taken before the timed loops,
// so their cost is not in the loops written here.
constexpr unsigned int kSide = 256;

// The message types and the bus come before any texture, which listens on the bus.
bool install(SALWii& sal, ZKUMessageManager& bus)
{
    // The result exists so that Canvas can call this from a member initialiser, which fixes its
    // place among the other members.
    SAL::setInstance(&sal);
    RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    IZKUMessageHandler::setMessageManager(&bus);
    return true;
}

// Declaration order is the set-up order: installed follows sal and bus, which its initialiser
// publishes globally, and precedes the device, factory and texture. Moving a member changes when
// install() runs. The destructor body runs before the members are destroyed, so the global handler
// lets go of the bus while it is still alive.
struct Canvas
{
    ~Canvas() { IZKUMessageHandler::setMessageManager(nullptr); }

    ZKURefCountedPtr<ZKRTexture> make(eRALSurfaceFormat format)
    {
        // The temporary returned by create lives until the returned pointer has been built, so the
        // texture has an owner throughout. A texture of another class would make the cast yield
        // null.
        return dynamic_cast<ZKRTexture*>(factory.create(kSide, kSide, 1, format, false, false).get());
    }

    SALWii sal;
    ZKUMessageManager bus;
    bool installed = install(sal, bus);
    RALDeviceWii device{nullptr};
    ZKRTextureFactory factory{device};
    ZKURefCountedPtr<ZKRTexture> texture = make(kRALSurfaceFormat_RGBA8);
};

// The alpha byte of texel (x, y) in the tiled RGBA8 layout.
unsigned int alphaAt(unsigned int x, unsigned int y)
{
    // A tile holds 4 x 4 texels in 64 bytes: 32 bytes of alpha and red pairs, then 32 of green and
    // blue pairs. Red is therefore at +1, green at +32 and blue at +33 from the result. A row of
    // 64 tiles takes 4096 bytes, which is 16 * kSide. Texel (5, 6) gives 4096 + 64 + 16 + 2 =
    // 4178.
    return 16 * kSide * (y / 4) + 64 * (x / 4) + 8 * (y % 4) + 2 * (x % 4);
}

void BM_DiscOfRadius25(benchmark::State& state)
{
    Canvas canvas;
    ZKRTextureManipulator manipulator(*canvas.texture);
    manipulator.lock();
    manipulator.colorFill(ZKUColor(1, 1, 1, 1));
    for (auto _ : state)
    {
        // Centre and radius are fractions of the texture, with 255 steps between the first and
        // last texel, so 25 texels become 25 / 255. The final colour is the floor of the
        // subtraction, here zero.
        benchmark::DoNotOptimize(manipulator.subtractColorValueInCircle(
            ZKUVector2(0.5f, 0.5f), 25.0f / (kSide - 1), ZKUColor(0.01f, 0.01f, 0.01f, 0.01f),
            ZKUColor(0, 0, 0, 0)));
    }
}
BENCHMARK(BM_DiscOfRadius25)->Unit(benchmark::kMicrosecond);

void BM_DiscOfRadius25PlainLoop(benchmark::State& state)
{
    Canvas canvas;
    unsigned int pitch = 0;
    unsigned char* const texels = canvas.texture->lock(pitch, 0, kRALCubemapFace_None);
    for (auto _ : state)
    {
        int sum = 0;
        for (int dy = -25; dy <= 25; ++dy)
        {
            // Half the chord of the circle at this row: 25 at dy = 0, 24 at dy = 7 and 0 at dy =
            // 25. The inner loop stops before +half, so those rows cover 50, 48 and no texels.
            int const half = static_cast<int>(std::sqrt(625.0f - static_cast<float>(dy * dy)));
            for (int dx = -half; dx < half; ++dx)
            {
                unsigned char* const a = texels + alphaAt(128 + dx, 128 + dy);
                for (unsigned char* byte : {a + 1, a + 32, a + 33, a})
                {
                    // An amount of 0.01 is 2.55 steps of 255, cut to 2 here. Taking the minimum
                    // stops a byte at zero instead of letting it wrap: a 1 gives up 1, and a 0
                    // gives up nothing.
                    unsigned char const taken = std::min<unsigned char>(*byte, 2);
                    *byte = static_cast<unsigned char>(*byte - taken);
                    sum += taken;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    canvas.texture->unlock();
}
BENCHMARK(BM_DiscOfRadius25PlainLoop)->Unit(benchmark::kMicrosecond);

void BM_WholeSubtractPass(benchmark::State& state)
{
    // Locks once and calls the row helper directly for all 256 rows, columns 0 up to kSide, adding
    // up what each row reports so that the results stay in use.
    Canvas canvas;
    unsigned int pitch = 0;
    unsigned char* const texels = canvas.texture->lock(pitch, 0, kRALCubemapFace_None);
    IRALTexture& device = *canvas.texture->getRALTexture();
    ZKUColor const amount(0.01f, 0.01f, 0.01f, 0.01f), floor(0, 0, 0, 0);
    for (auto _ : state)
    {
        int sum = 0;
        for (unsigned int y = 0; y < kSide; ++y)
        {
            sum += RALTextureManipUtil::subtractColorValueForRow(device, texels, pitch, kRALSurfaceFormat_RGBA8, y,
                                                                 0, kSide, amount, floor, nullptr);
        }
        benchmark::DoNotOptimize(sum);
    }
    canvas.texture->unlock();
}
BENCHMARK(BM_WholeSubtractPass)->Unit(benchmark::kMicrosecond);

void BM_WholeSubtractPassPlainLoop(benchmark::State& state)
{
    Canvas canvas;
    unsigned int pitch = 0;
    unsigned char* const texels = canvas.texture->lock(pitch, 0, kRALCubemapFace_None);
    for (auto _ : state)
    {
        int sum = 0;
        // Every byte loses the same amount whatever its channel, so the 262,144 bytes can be
        // walked in storage order without alphaAt().
        for (unsigned int i = 0; i < 4 * kSide * kSide; ++i)
        {
            unsigned char const taken = std::min<unsigned char>(texels[i], 2);
            texels[i] = static_cast<unsigned char>(texels[i] - taken);
            sum += taken;
        }
        benchmark::DoNotOptimize(sum);
    }
    canvas.texture->unlock();
}
BENCHMARK(BM_WholeSubtractPassPlainLoop)->Unit(benchmark::kMicrosecond);

// Two masks of stripes, the second crossing the first.
struct Coat : Canvas
{
    // The Canvas base is complete before this body runs, so the bus and factory are ready when the
    // masks are made. The fill is added before the blends, the same order in which the plain loop
    // paints.
    Coat()
    {
        for (int i = 0; i < 2; ++i)
        {
            masks[i] = make(kRALSurfaceFormat_I8);
            unsigned int pitch = 0;
            unsigned char* const bytes = masks[i]->lock(pitch, 0, kRALCubemapFace_None);
            for (unsigned int n = 0; n < kSide * kSide; ++n)
            {
                // The pattern follows byte order in the tiled mask, not x and y. The first mask
                // changes at each byte and wraps at 256, so n = 37 stores 259 - 256 = 3; the
                // second holds one value for 256 bytes, then rises by 5.
                bytes[n] = static_cast<unsigned char>(i == 0 ? n * 7 : n / kSide * 5);
            }
            masks[i]->unlock();
        }
        auto* const fill = new ZKRTextureGenColorFill();
        fill->setColor(ZKUColor(0.8f, 0.7f, 0.5f, 1.0f));
        generator.addGenOperator(fill);
        for (int i = 0; i < 2; ++i)
        {
            auto* const blend = new ZKRTextureGenLayerBlender();
            blend->setLayer(masks[i], 0.25f * (i + 1), ZKUColor(0.3f, 0.2f, 0.1f, 1.0f));
            generator.addGenOperator(blend);
        }
    }
    ZKURefCountedPtr<ZKRTexture> masks[2];
    ZKRTextureGenerator generator{ZKStringToken("Default")};
};

void BM_CoatOfFillAndTwoBlends(benchmark::State& state)
{
    Coat coat;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(coat.generator.generate(*coat.texture, 0, coat.device));
    }
}
BENCHMARK(BM_CoatOfFillAndTwoBlends)->Unit(benchmark::kMicrosecond);

void BM_CoatOfFillAndTwoBlendsPlainLoop(benchmark::State& state)
{
    Coat coat;
    unsigned int pitch = 0;
    unsigned char* const texels = coat.texture->lock(pitch, 0, kRALCubemapFace_None);
    unsigned char const* masks[2];
    for (int i = 0; i < 2; ++i)
    {
        masks[i] = coat.masks[i]->lock(pitch, 0, kRALCubemapFace_None);
    }
    // The blend colour 0.3, 0.2, 0.1 scaled by 255 and cut to whole numbers: 76.5 becomes 76, 51
    // stays and 25.5 becomes 25.
    unsigned char const tint[3] = {76, 51, 25};
    for (auto _ : state)
    {
        for (unsigned int n = 0; n < kSide * kSide; ++n)
        {
            unsigned char* const a = texels + alphaAt(n % kSide, n / kSide);
            // The fill colour in alpha, red, green, blue order: 1.0, 0.8, 0.7 and 0.5 of 255, cut
            // to whole numbers. It overwrites the last iteration's result, so each coat starts
            // from the same texels.
            a[0] = 255, a[1] = 204, a[32] = 178, a[33] = 127;
        }
        for (unsigned char const* mask : masks)
        {
            for (unsigned int n = 0; n < kSide * kSide; ++n)
            {
                unsigned int const m = mask[n];
                // Masks are stored in tiles of 8 x 4 one-byte texels, 32 tiles to a row, so the
                // mask's byte index has to be turned into x and y before alphaAt() can place it.
                // For n = 1100 the tile is 34, in column 2 of tile row 1, and the byte within it
                // is 12, giving texel (20, 5).
                unsigned char* const a =
                    texels + alphaAt(n % 8 + n / 32 % (kSide / 8) * 8, n / 32 / (kSide / 8) * 4 + n / 8 % 4);
                unsigned char* const channels[3] = {a + 1, a + 32, a + 33};
                // The mask weighs tint against the present value: 0 keeps the texel and 255
                // replaces it. Red 204 under a mask of 51 gives (204 * 204 + 76 * 51) / 255 = 178.
                for (int c = 0; c < 3; ++c)
                {
                    *channels[c] = static_cast<unsigned char>((*channels[c] * (255 - m) + tint[c] * m) / 255);
                }
                a[0] = 255;
            }
        }
        benchmark::DoNotOptimize(texels[0]);
    }
    for (auto& mask : coat.masks)
    {
        mask->unlock();
    }
    coat.texture->unlock();
}
BENCHMARK(BM_CoatOfFillAndTwoBlendsPlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
