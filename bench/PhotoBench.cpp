// A photo of the sample exhibit as the camera takes it: the view drawn at 320 x 240 into a render
// target and compressed to JPEG at quality 70 into the photo's 20480 bytes, on the program's
// services over the baked sample disc. Beside it, the JPEG compression alone of the same picture.
// The target is under 20 ms a photo (release, on the host).
#include "ProgramBenchSetUp.h"
#include "core/string/ZKString.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/app/render/QXScreenShotGenerator.h"
#include "render/ZKRLightRig.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKDataBuffer.h"
#include "resource/ZKATextureCompressor.h"
#include "resource/ZKImageCompressionParams.h"
#include "resource/ZKJpegCompressorFactory.h"

#include <benchmark/benchmark.h>

namespace
{
void takePhotos(benchmark::State& state, bool drawEach)
{
    {
        ProgramBenchStart start;
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        QXSettingManager& view = services.getSettingManager();
        IQXAppRenderer* const frames = services.getAppRenderer();
        if (frames == nullptr || !loadSampleExhibitSetting(services))
        {
            state.SkipWithError("the sample exhibit could not be shown");
        }
        else
        {
            skipSampleExhibitActivationFrames(
                services,
                [&]
                {
                    frames->drawApp(true, view.getLightRig(), nullptr, nullptr, nullptr,
                                    view.getBackdropName(), view.getSetting()->getWater(), false, false);
                });
            ZKJpegCompressorFactory jpeg;
            ZKATextureCompressor compressor(jpeg, ZKImageCompressionParams{70, 20480});
            QXScreenShotGenerator& screenShots = services.getScreenShotGenerator();
            ZKURefCountedPtr<IZKRTexture> picture = screenShots.generate(320, 240);
            for (auto _ : state)
            {
                if (drawEach)
                {
                    picture = screenShots.generate(320, 240);
                }
                IZKDataBuffer* const data = compressor.compressTexture(picture, kAllocBucketGeneral);
                if (data == nullptr)
                {
                    state.SkipWithError("the picture did not compress");
                    break;
                }
                delete data;
            }
        }
    }
}

void BM_PhotoOfTheExhibit(benchmark::State& state)
{
    takePhotos(state, true);
}
BENCHMARK(BM_PhotoOfTheExhibit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JpegCompressionAlone(benchmark::State& state)
{
    takePhotos(state, false);
}
BENCHMARK(BM_JpegCompressionAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    return runProgramBench(argc, argv);
}
