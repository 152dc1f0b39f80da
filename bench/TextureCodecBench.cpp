// Decoding a 512 x 512 run-length texture of one-byte texels (clear runs between painted spans) in
// one pass into texel memory made beforehand, beside memcpy of the same decoded bytes, in one run;
// and DXT1 blocks encoded per second from a 256 x 256 picture.
#include "resource/IZKUCodec.h"
#include "resource/ZKUCodecFactory.h"
#include "support/RatioReporter.h"
#include "support/LabelFigures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Measures two texture codecs: run-length decoding set against a plain memory copy of the same
// size, and DXT1 encoding on its own. One generator of texels feeds both sides of the first
// comparison, and the encoded stream is prepared before timing starts. Output buffers are
// allocated up front, so the loops contain only codec or copy work. The decoded result is checked
// once after the loop, and the main function prints the ratio.
constexpr unsigned int kSide = 512;
// The run key handed to the codec by address; at file scope it outlives every codec made here.
unsigned long const kClear = 0;

// Rows of clear texels with painted spans of varying length and shade.
std::vector<unsigned char> makeTexels()
{
    std::vector<unsigned char> texels(kSide * kSide, 0);
    for (unsigned int y = 0; y < kSide; ++y)
    {
        unsigned int const start = (y * 37) % 200;
        // Spans start at 0 to 199 and are 120 to 209 texels long, so the furthest end is 408,
        // inside the row of 512. Row 10 starts at 370 % 200 = 170 and ends before 300. Shades run
        // from 1 to 254, so a painted texel never equals the clear value.
        for (unsigned int x = start; x < start + 120 + y % 90; ++x)
        {
            texels[y * kSide + x] = static_cast<unsigned char>(1 + (x * 7 + y) % 254);
        }
    }
    return texels;
}

struct Stream
{
    std::unique_ptr<IZKUCodec> codec;
    std::vector<unsigned char> encoded;
    std::vector<unsigned char> texels;
};

Stream makeStream()
{
    // The encoded buffer starts at twice the texel bytes to leave room for a stream longer than
    // its source, then shrinks to the count that encode returns. The decoder is later given that
    // size as its input length.
    Stream stream{
        std::unique_ptr<IZKUCodec>(ZKUCodecFactory().createMultiKeyRLECodec(1, 1, &kClear, 0, false)),
        std::vector<unsigned char>(2 * kSide * kSide), makeTexels()};
    unsigned int const count =
        stream.codec->encode(stream.encoded.data(), 2 * kSide * kSide, stream.texels.data(), kSide * kSide);
    stream.encoded.resize(count);
    return stream;
}

void BM_RunLengthDecode(benchmark::State& state)
{
    Stream const stream = makeStream();
    std::vector<unsigned char> out(kSide * kSide);
    auto const count = static_cast<unsigned int>(stream.encoded.size());
    for (auto _ : state)
    {
        unsigned int const decoded =
            stream.codec->decode(out.data(), kSide * kSide, stream.encoded.data(), count);
        benchmark::DoNotOptimize(decoded);
        benchmark::ClobberMemory();
    }
    // Compared outside the timed loop, so the check costs no measured time; a mismatch marks the
    // run as an error instead of passing off a wrong decode as a fast one.
    if (out != stream.texels)
    {
        state.SkipWithError("the decoded texels differ from the source");
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * kSide * kSide);
    labelFigures(state, {{"stream bytes", static_cast<double>(stream.encoded.size())}});
}
BENCHMARK(BM_RunLengthDecode);

void BM_MemcpySameBytes(benchmark::State& state)
{
    std::vector<unsigned char> const texels = makeTexels();
    std::vector<unsigned char> out(kSide * kSide);
    for (auto _ : state)
    {
        std::memcpy(out.data(), texels.data(), texels.size());
        benchmark::ClobberMemory();
    }
    // Counts the same bytes per iteration as the decode does, so the two throughput figures can be
    // compared directly.
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_MemcpySameBytes);

void BM_DXT1Encode(benchmark::State& state)
{
    constexpr unsigned int kPicture = 256;
    std::vector<unsigned char> rgba(kPicture * kPicture * 4);
    for (unsigned int i = 0; i < rgba.size(); ++i)
    {
        // The unsigned product wraps at 32 bits and its top byte is kept, giving varied but
        // repeatable bytes: i = 1 gives 158.
        rgba[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
    }
    std::unique_ptr<IZKUCodec> const codec(ZKUCodecFactory().createDXT1Codec(kPicture, kPicture, false));
    // A block covers 4 x 4 texels and takes 8 bytes, so the picture makes 4096 blocks and 32,768
    // bytes of output. The source length passed to encode is counted in texels, not bytes.
    unsigned int const blocks = kPicture * kPicture / 16;
    std::vector<unsigned char> out(blocks * 8);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(codec->encode(out.data(), blocks * 8, rgba.data(), kPicture * kPicture));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * blocks);
}
BENCHMARK(BM_DXT1Encode);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // Either benchmark may be filtered out, and at() throws for a missing name.
            if (times.count("BM_RunLengthDecode") != 0 && times.count("BM_MemcpySameBytes") != 0)
            {
                std::printf("run-length decode / memcpy of the same bytes: %.1fx the time\n",
                            times.at("BM_RunLengthDecode") / times.at("BM_MemcpySameBytes"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
