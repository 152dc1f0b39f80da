// The per-family cap counts a family's animals afresh on every call, over all setting instances but
// the viewing pen: 500 instances, beside a plain loop over the same maps reading one key.
#include "BenchCountingBus.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXAnimalCap.h"
#include "game/setting/NullInstanceDataManager.h"
#include "game/setting/QXInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace
{
constexpr unsigned int kAnimals = 500;

// 500 animals of five families, one in ten a star, spread over three exhibits, the gallery and the
// viewing pen; the maps are also kept in a list of their own for the plain loop.
class CapWorld
{
public:
    CapWorld()
    {
        SAL::setInstance(&mSal);
        std::array<ZKStringToken, 5> const settings{
            ZKStringToken("ExhibitA"), ZKStringToken("ExhibitB"), ZKStringToken("ExhibitC"),
            QXInstanceDataManager::getGalleryRepositoryInstanceID(),
            QXInstanceDataManager::getAnimalViewingPenInstanceID()};
        for (ZKStringToken const& setting : settings)
        {
            mInstances.addNewSettingInstance(setting, ZKUnicodeString());
        }
        std::array<ZKStringToken, 5> const families{ZKStringToken("StrongHoofed"), ZKStringToken("Penguin"),
                                                    ZKStringToken("Monkey"), ZKStringToken("Bear"),
                                                    ZKStringToken("Koala")};
        for (unsigned int index = 0; index < kAnimals; ++index)
        {
            ZKURefCountedPtr<IZKPropertyMap> const animal(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
            ZKStringToken const& family = families[(index / settings.size()) % families.size()];
            ZKStringToken const& setting = settings[index % settings.size()];
            bool const star = index % 10 == 0;
            animal->setProperty(kAnimalFamilyToken, family, kAllocBucketGeneral);
            animal->setProperty(kIsStarAnimalToken, star, kAllocBucketGeneral);
            mInstances.addEntityInstance(setting, animal);
            maps.push_back(animal);
            counted += family == families[0] && !star && setting != settings.back() ? 1 : 0;
        }
    }
    ~CapWorld() { SAL::setInstance(nullptr); }
    CapWorld(CapWorld const&) = delete;
    CapWorld& operator=(CapWorld const&) = delete;

    QXAnimalCap const& cap() const { return mCap; }

    std::vector<ZKURefCountedPtr<IZKPropertyMap>> maps;
    // The first family's animals the cap counts.
    int counted = 0;

private:
    SALWii mSal;
    BenchCountingBus mBus;
    RecordingErrorHandler mErrors;
    NullResourceManager mResources;
    ZKUGUIDGenerator mGUIDs{1};
    ZKPropertyKeyToTypeMap mKeyTypes;
    ZKJpegCompressorFactory mJpeg;
    NullThumbnailCodec mCodec;
    ZKASavableTextureMap mThumbnails{mCodec, mCodec};
    QXInstanceDataManager mInstances{mResources, mGUIDs, mBus, mKeyTypes, mJpeg, mThumbnails, mErrors};
    QXAnimalCap mCap{mBus, mInstances};
};

void BM_CapRemaining(benchmark::State& state)
{
    CapWorld const world;
    ZKStringToken const family("StrongHoofed");
    if (world.cap().getRemaining(family) != QXAnimalCap::kCap - world.counted)
    {
        state.SkipWithError("the cap counts other animals than the world holds");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(world.cap().getRemaining(family));
    }
    state.SetItemsProcessed(state.iterations() * kAnimals);
}
BENCHMARK(BM_CapRemaining)->Unit(benchmark::kMicrosecond);

// The floor: the same maps in one list, each read for its family.
void BM_PlainFamilyLoop(benchmark::State& state)
{
    CapWorld const world;
    ZKStringToken const family("StrongHoofed");
    for (auto _ : state)
    {
        int count = 0;
        for (ZKURefCountedPtr<IZKPropertyMap> const& animal : world.maps)
        {
            count += animal->getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString) == family ? 1 : 0;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kAnimals);
}
BENCHMARK(BM_PlainFamilyLoop)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
