// 1,000 look-ups in the animal game data over eleven families: each the family's record, its data
// map (a binary search of the manifests) and a template's instance data by GUID among the held
// family's templates. Beside it, a plain sorted-vector search of the same keys.
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "core/message/ZKUMessageManager.h"
#include "core/platform/SALWii.h"
#include "game/animal/IQXAnimalFamily.h"
#include "game/animal/QXAnimalFamilyFactory.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXAnimalTemplate.h"
#include "game/animal/QXAnimalTemplateFactory.h"
#include "game/animal/QXNamer.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/model/ZKRPropKeys.h"
#include "resource/ZKATokenConstants.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Lays out a small set of family property maps in memory, loads the animal game data from them and
// times three look-ups per key, then times binary searches over two small sorted vectors. Both
// benchmarks draw their family names from animalBenchKeys(), so they ask for the same families in
// the same order. All loading and table building happens before the timed loops. The main function
// runs both under one reporter, whose callback turns the two times into a ratio.
constexpr int kLookUps = 1000;
char const* const kFamilies[] = {"Bear",    "BigCat", "Crocodile", "Elephant", "Gazelle",     "Giraffe",
                                 "Koala",   "Monkey", "Panda",     "Penguin",  "StrongHoofed"};
// Sets the cards made per family, the size the loaded template list is checked against and the
// length of the reference's template table, so the three change together.
constexpr int kTemplatesPerFamily = 4;

// Every family's manifest, data, instance data and templates, in memory.
class AnimalBenchDisc : public NullResourceManager
{
public:
    AnimalBenchDisc()
    {
        for (char const* family : kFamilies)
        {
            // The maps form a chain by name: the manifest names Data and Instance, Instance names
            // Cards, and each entry of the Cards list names one template map. For Bear that is
            // "Animals/Bear/Instance", then "Animals/Bear/Cards", then "Animals/Bear/Template0" to
            // "Template3". A name stored in one map must match the name another is added under,
            // because load() compares whole strings.
            std::string const folder = std::string("Animals/") + family + "/";
            add("Config/Animal/" + std::string(family) + "_AnimalFamilyManifest.pmp",
                with(with(map(), kAnimalFamilyDataToken, name(folder + "Data")), kAnimalFamilyInstanceDataToken,
                     name(folder + "Instance")));
            add(folder + "Data", with(map(), kAnimalFamilyToken, ZKStringToken(family)));
            add(folder + "Instance", with(map(), kGalleryInstanceTemplateDataToken, name(folder + "Cards")));
            ZKURefCountedPtr<IZKPropertyVector> const cards(new ZKPropertyVector);
            for (int i = 0; i < kTemplatesPerFamily; ++i)
            {
                std::string const card = folder + "Template" + std::to_string(i);
                add(card, with(map(), kEntityScaleToken, 1.0f));
                cards->addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                                  kAllocBucketGeneral,
                                                                  with(map(), kGalleryInstanceTemplateDataToken, name(card))));
            }
            add(folder + "Cards", with(map(), kAnimalInstanceTemplateListToken, cards));
        }
    }
    // Finds a map by its exact name and ignores the flag, type and drive. A name that was not
    // added gives null.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& resource, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        auto const found = mMaps.find(resource.getStr().c_str());
        return found != mMaps.end() ? found->second.get() : nullptr;
    }

private:
    static ZKURefCountedPtr<IZKPropertyMap> map()
    {
        return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    }
    // Changes the map it is given and returns that same map, so calls can be nested to set several
    // keys, as the manifest does with its two names.
    template <class T> static ZKURefCountedPtr<IZKPropertyMap> with(ZKURefCountedPtr<IZKPropertyMap> m,
                                                                    ZKPropertyKey const& key, T const& value)
    {
        m->setProperty(key, value, kAllocBucketGeneral);
        return m;
    }
    // Widens one char at a time, which is enough for the plain ASCII names used here but would not
    // decode UTF-8.
    static std::u16string wide(std::string const& text) { return std::u16string(text.begin(), text.end()); }
    static ZKUResourceName name(std::string const& text) { return ZKUResourceName(wide(text).c_str()); }
    void add(std::string const& resource, ZKURefCountedPtr<IZKPropertyMap> m) { mMaps[wide(resource)] = std::move(m); }

    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> mMaps;
};

// The families named in a fixed shuffled order.
std::vector<ZKStringToken> animalBenchKeys()
{
    std::vector<ZKStringToken> keys;
    for (int i = 0; i < kLookUps; ++i)
    {
        // Since 7 and 11 share no factor, any eleven keys in a row name each family once. The
        // indices start 3, 10, 6, which is Elephant, StrongHoofed, Koala. The 11 must stay equal
        // to the length of kFamilies.
        keys.emplace_back(kFamilies[(i * 7 + 3) % 11]);
    }
    return keys;
}

void BM_AnimalGameDataLookUps(benchmark::State& state)
{
    SALWii sal;
    // Installed before the inner block builds its objects and cleared only after that block has
    // destroyed them, so the platform layer outlasts everything made inside.
    SAL::setInstance(&sal);
    {
        AnimalBenchDisc disc;
        RecordingErrorHandler errors;
        ZKUMessageManager bus;
        ZKATokenConstants tokens;
        ZKAUnlockManager unlocks{bus, tokens, errors};
        ZKANewManager newItems{errors};
        ZKURandom random;
        QXNamer namer{random};
        ZKPropertyKeyToTypeMap keyTypes;
        ZKPointerHandle<IZKThumbnailManager> noThumbnails;
        ZKUGUIDGenerator guids{1};
        QXAnimalTemplateFactory templateFactory{noThumbnails, guids};
        QXAnimalGameData data{disc, namer, keyTypes, tokens, errors};
        QXAnimalFamilyFactory familyFactory{unlocks, newItems, data};
        // The family factory takes the game data in its constructor, so the data has to exist
        // first and receives the factory through a setter. Both factories are in place before
        // initialize() runs.
        data.setFamilyFactory(&familyFactory);
        data.setTemplateFactory(&templateFactory);
        QXAnimalGameData::ManifestNames names;
        for (char const* family : kFamilies)
        {
            // Must be spelled exactly as the bench disc spells its manifest names, or load()
            // returns null for it.
            std::string const manifest = "Config/Animal/" + std::string(family) + "_AnimalFamilyManifest.pmp";
            names.emplace_back(std::u16string(manifest.begin(), manifest.end()).c_str());
        }
        data.initialize(names);
        std::vector<ZKStringToken> const keys = animalBenchKeys();
        // Only this family's templates supply GUIDs for the timed loop. The list is held by
        // reference and its size is checked again after the timing.
        QXAnimalGameData::Templates const& held = data.getAnimalTemplateListByFamilyName(ZKStringToken("Panda"));
        std::vector<unsigned int> templateGUIDs;
        for (QXAnimalTemplate const* animalTemplate : held)
        {
            // GUIDs are collected ahead of the loop, so reading the property maps for them is not
            // part of the measured time.
            templateGUIDs.push_back(animalTemplate->getTemplateInstanceData()->getUnsignedInt(kGUIDToken));
        }
        for (auto _ : state)
        {
            for (int i = 0; i < kLookUps; ++i)
            {
                benchmark::DoNotOptimize(data.getFamily(keys[i]));
                benchmark::DoNotOptimize(data.getFamilyData(keys[i]));
                benchmark::DoNotOptimize(data.getTemplateInstanceDataByGUID(templateGUIDs[i % templateGUIDs.size()]));
            }
        }
        state.SetItemsProcessed(state.iterations() * kLookUps);
        // Eleven families, four held templates and an empty error list show that the whole chain
        // of maps was followed. Otherwise the result is marked as an error, so a time measured on
        // partly loaded data is not taken for a real one.
        if (data.getFamilyList().size() != 11 || held.size() != kTemplatesPerFamily || !errors.reports.empty())
        {
            state.SkipWithError("the families did not load as laid out");
        }
    }
    SAL::setInstance(nullptr);
}
BENCHMARK(BM_AnimalGameDataLookUps);

void BM_ReferenceSortedVectorSearch(benchmark::State& state)
{
    std::vector<std::pair<ZKStringToken, int>> table;
    for (char const* family : kFamilies)
    {
        table.emplace_back(ZKStringToken(family), 1);
    }
    // The binary search needs the table in the order of ZKStringToken's own comparison, which need
    // not be the alphabetical order of kFamilies. The template table needs no sort because its
    // GUIDs are added in rising order.
    std::sort(table.begin(), table.end());
    std::vector<std::pair<unsigned int, int>> templates;
    for (unsigned int guid = 1; guid <= kTemplatesPerFamily; ++guid)
    {
        templates.emplace_back(guid, 1);
    }
    std::vector<ZKStringToken> const keys = animalBenchKeys();
    for (auto _ : state)
    {
        for (int i = 0; i < kLookUps; ++i)
        {
            auto const byName = [](std::pair<ZKStringToken, int> const& entry, ZKStringToken const& key) {
                return entry.first < key;
            };
            benchmark::DoNotOptimize(std::lower_bound(table.begin(), table.end(), keys[i], byName));
            // The same search is made a second time on purpose: one stands for the family's record
            // and one for its data map.
            benchmark::DoNotOptimize(std::lower_bound(table.begin(), table.end(), keys[i], byName));
            // The 0 sorts just before the stored 1, so the search lands on the entry with that
            // GUID. For i = 5 the key is (2, 0) and the result is the entry (2, 1).
            benchmark::DoNotOptimize(std::lower_bound(templates.begin(), templates.end(),
                                                      std::make_pair(1u + i % kTemplatesPerFamily, 0)));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookUps);
}
BENCHMARK(BM_ReferenceSortedVectorSearch);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            auto const ours = times.find("BM_AnimalGameDataLookUps");
            auto const reference = times.find("BM_ReferenceSortedVectorSearch");
            // Both times are needed for the ratio, so a run filtered down to one benchmark prints
            // no summary.
            if (ours != times.end() && reference != times.end())
            {
                // These benchmarks keep the library's default unit of nanoseconds, hence the
                // division by 1000: 25,000 is printed as 25.0 us. The ratio needs no conversion.
                std::printf("Animal data: 1,000 family, data and template look-ups over 11 families: %.1f us, "
                            "%.2f times a sorted-vector search of the same keys\n",
                            ours->second / 1000.0, ours->second / reference->second);
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
