// Cache-hit loads through the resource manager for 40-character names (normalisation, key and
// look-up; no drive is asked), beside a plain hash-map look-up of the same names as reference.
#include "core/file/ZKAFileSystem.h"
#include "core/file/ZKUSynchronousFileFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "resource/ResourceTestSupport.h"
#include "resource/ZKAResourceEventStats.h"
#include "resource/ZKAResourceManager.h"
#include "resource/ZKASKUManager.h"
#include "support/RecordingErrorHandler.h"
#include "support/RecordingReportWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Must stay at 100 or below: a third digit in the number would make the names longer than 40
// characters.
constexpr int kNames = 64;

// "Config/Animal/Tuning_Pandas_00_Setup.xml": names of exactly 40 characters.
std::vector<std::u16string> names()
{
    std::vector<std::u16string> out;
    for (int i = 0; i < kNames; ++i)
    {
        char text[64];
        int const length = std::snprintf(text, sizeof(text), "Config/Animal/Tuning_Pandas_%02d_Setup.xml", i);
        // Widens each char to one char16_t, which is correct because the text is plain ASCII.
        out.emplace_back(text, text + length);
    }
    return out;
}

// Builds the path under which the test drive must hold a file: lower case, with the SKU folder
// both at the front and before the file name. "Config/Animal/A.xml" becomes
// "00_retail/config/animal/00_retail/a.xml". Without a slash, npos + 1 wraps to 0, so both folders
// go in front of the whole name.
std::u16string lowerLoose(std::u16string name)
{
    for (char16_t& c : name)
    {
        c = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    std::size_t const slash = name.rfind(u'/');
    return u"00_retail/" + name.substr(0, slash + 1) + u"00_retail/" + name.substr(slash + 1);
}

void BM_ResourceManagerCacheHit(benchmark::State& state)
{
    SALWii sal;
    SAL::setInstance(&sal);
    ZKUMessageManager bus;
    ZKUSynchronousFileFactory fileFactory;
    ZKAFileSystem fileSystem{fileFactory};
    // The pointer is kept after mounting, to add files to the drive and to read its call count.
    auto* directory = new TestDrive(false);
    fileSystem.mountDrive(directory);
    IZKUSKUManager::StringList skus;
    skus.emplace_back(u"00_Retail");
    ZKASKUManager skuManager{ZKUnicodeString(u"00_Retail"), skus};
    RecordingReportWriter writer;
    ZKAResourceEventStats stats{writer, false};
    FakeTimekeeper timekeeper;
    RecordingErrorHandler errors;
    {
        // The inner block destroys the manager while the objects it was given still exist and
        // before the SAL instance is cleared. The held resources are declared after it, so they
        // are released first.
        ZKAResourceManager manager{fileSystem, stats, skuManager, bus, timekeeper, sal, errors};
        manager.registerResourceType(kResourceTypeXml, new TestLoader({u"xml"}), new TestResourceFactory);
        std::vector<ZKUResourceName> resourceNames;
        std::vector<ZKURefCountedConstPtr<IZKUResource>> held;
        for (std::u16string const& name : names())
        {
            // The file has to be on the drive before the load below asks for it.
            directory->files[lowerLoose(name)] = "<x/>";
            resourceNames.emplace_back(name.c_str());
            // This first load fills the cache. Holding the reference keeps the resource in use
            // throughout the loop, so that later loads can find it.
            held.push_back(manager.load(resourceNames.back(), true, kResourceTypeXml, nullptr));
        }
        // Taken after the warm-up loads, so that only calls made by the timed loop can change the
        // count.
        int const driveCalls = directory->calls();
        std::size_t next = 0;
        for (auto _ : state)
        {
            // The returned reference is dropped at once, so its release is timed along with the
            // look-up.
            benchmark::DoNotOptimize(manager.load(resourceNames[next], true, kResourceTypeXml, nullptr));
            next = (next + 1) % resourceNames.size();
        }
        state.SetItemsProcessed(state.iterations());
        // Guards the meaning of the result: if even one timed load asked the drive, the run is
        // reported as an error instead of as a cache-hit time.
        if (directory->calls() != driveCalls)
        {
            state.SkipWithError("a cache hit reached the drive");
        }
    }
    // Clears the global pointer before the local SAL object it refers to goes out of scope.
    SAL::setInstance(nullptr);
}
BENCHMARK(BM_ResourceManagerCacheHit);

void BM_ReferenceHashMapLookUp(benchmark::State& state)
{
    std::unordered_map<std::u16string, int> table;
    std::vector<std::u16string> const keys = names();
    for (std::u16string const& key : keys)
    {
        table[key] = 1;
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        // Each look-up hashes the whole name and compares it, but does no case folding or path
        // building, so the gap to the benchmark above is the manager's own cost.
        benchmark::DoNotOptimize(table.find(keys[next]));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceHashMapLookUp);
} // namespace

BENCHMARK_MAIN();
