// Opening a 1 MB zlib member through the package drive (a fresh memory file, cleared, then inflated
// in 512-byte input pieces) beside zlib's own uncompress of the same stored bytes into a buffer
// made beforehand, in one run.
#include "core/file/IZKUSynchronousFile.h"
#include "core/file/InMemoryFileLayer.h"
#include "core/file/QVPackageFormat.h"
#include "core/file/ZKAFileSystem.h"
#include "core/file/ZKAMemoryMappedDPackDrive.h"
#include "core/file/ZKUSynchronousFileFactory.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKUnicodeString.h"

#include "QVPackageFileWriter.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// 1,048,576 bytes. Both benchmarks compare the inflated length with this exactly.
constexpr std::size_t kMemberSize = 1 << 20;

// Property-file-like text: compresses about as well as the game's data.
std::vector<unsigned char> memberContent()
{
    static char const* const kWords[] = {"<Property name=\"",
                                         "Speed",
                                         "Hunger",
                                         "\" type=\"float\" value=\"",
                                         "0.25",
                                         "\" />\n",
                                         "Panda",
                                         "Zebra",
                                         "Trust",
                                         "17"};
    std::string text;
    // A fixed seed gives the same text, and so the same compressed stream, on every run.
    unsigned int seed = 12345;
    while (text.size() < kMemberSize)
    {
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. Its lowest bits
        // repeat after short periods, so the word and the choice to add a number are taken from
        // higher bits.
        seed = seed * 1103515245u + 12345u;
        text += kWords[(seed >> 16) % 10];
        if ((seed >> 8) % 7 == 0)
        {
            text += std::to_string(seed % 100000);
        }
    }
    // The last word or number can run past the limit, so the text is cut to the exact size.
    text.resize(kMemberSize);
    return std::vector<unsigned char>(text.begin(), text.end());
}

struct Package
{
    Package()
    {
        QVPackageFileWriter writer;
        writer.addFile("Config/Big.xml", memberContent(), true);
        bytes = writer.write();
        // Skips the header and a single file entry, which is right only while the package holds
        // one file. Adding another would move the start of the data.
        stored.assign(bytes.begin() + QVPackageFormat::kHeaderSize + QVPackageFormat::kFileEntrySize,
                      bytes.end());
    }
    std::vector<unsigned char> bytes;
    // The member's zlib stream, which starts the data area.
    std::vector<unsigned char> stored;
};

Package const& package()
{
    // Built on the first call and shared afterwards. Both benchmarks make that call before their
    // timed loops, so compression is never measured.
    static Package const sPackage;
    return sPackage;
}

void BM_PackageDrive(benchmark::State& state)
{
    SALWii sal;
    // The instance is a local object, so the global pointer is cleared at the end of the function,
    // after the drive has been dismounted.
    SAL::setInstance(&sal);
    InMemoryFileLayer layer;
    layer.files[u"Big.pkg"] = package().bytes;
    ZKUSynchronousFileFactory factory;
    ZKAFileSystem fileSystem(factory);
    ZKAMemoryMappedDPackDrive drive(&layer, factory, ZKUnicodeString(u"Big.pkg"), false);
    if (drive.mountDrive(fileSystem) != ZKAMemoryMappedDPackDrive::kStateMounted)
    {
        // There is no return here: once an error is set before the loop, the loop makes no passes
        // and the clean-up below still runs.
        state.SkipWithError("the package did not mount");
    }
    ZKUnicodeString const name(u"Config/Big.xml");
    for (auto _ : state)
    {
        IZKUSynchronousFile* file = fileSystem.openFile(name, ZKUFileMode::kAccessRead,
                                                        ZKUFileMode::kOpenBinary, kAllocBucketGeneral);
        if (file->size() != kMemberSize)
        {
            state.SkipWithError("the member did not inflate");
        }
        // Closing is part of the timed work, and it lets the next pass open the member anew.
        fileSystem.closeFile(file);
    }
    fileSystem.dismountDrive(&drive);
    SAL::setInstance(nullptr);
    // Counts inflated bytes, as the zlib benchmark does, so the two rates can be compared
    // directly.
    state.SetBytesProcessed(static_cast<long>(state.iterations() * kMemberSize));
}

void BM_ZlibUncompress(benchmark::State& state)
{
    std::vector<unsigned char> const& stored = package().stored;
    std::vector<unsigned char> out(kMemberSize);
    for (auto _ : state)
    {
        // The length is read as the buffer's capacity and overwritten with the number of bytes
        // produced, so it must be set again on each pass.
        uLongf length = out.size();
        if (uncompress(out.data(), &length, stored.data(), stored.size()) != Z_OK || length != kMemberSize)
        {
            state.SkipWithError("uncompress failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations() * kMemberSize));
}

BENCHMARK(BM_PackageDrive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            auto const drive = times.find("BM_PackageDrive");
            auto const zlib = times.find("BM_ZlibUncompress");
            // A command-line filter can leave either benchmark out; the ratio is printed only when
            // both have times.
            if (drive != times.end() && zlib != times.end())
            {
                // Both handle the same number of bytes, so the throughput ratio is the inverse of
                // the time ratio: 4 ms for zlib against 5 ms for the drive prints 0.80.
                std::printf("1 MB member: package drive throughput / zlib uncompress: %.2f (goal >= 0.9)\n",
                            zlib->second / drive->second);
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
