// Reads a fuzzed map as every kind of animal data the game reads from outside: the first byte is the
// save's version (0 to 15), the rest a binary property map read as BinaryMapFuzzReader reads it. The
// map is a zoo save whose name and "AnimalFamilyList" the zoo data loads, saves and loads again; it
// is the manifest, family data, instance data and template list of one family at once, which the
// game data starts from and whose templates and new animals it makes; it is an animal-editor data
// file, every lookup of which runs; and it is an animal whose look the visual data parser reads and
// changes.
#include "BinaryMapFuzzReader.h"

#include "core/math/ZKURandom.h"
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"
#include "game/animal/QXAnimalFamilyFactory.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXAnimalInstanceGenerator.h"
#include "game/animal/QXAnimalTemplateFactory.h"
#include "game/animal/QXAnimalVisualDataParser.h"
#include "game/animal/QXAnimalEditorData.h"
#include "game/animal/QXNamer.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXZooData.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/ZKATokenConstants.h"

namespace
{
// Every name is the fuzzed map.
class AnimalDataFuzzResources : public NullResourceManager
{
public:
    // The caller's name, type and drive play no part, so a single input has to serve as manifest,
    // family data, instance data and template list.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        return map.get();
    }
    // Set for each input before anything loads; load returns whatever is here, null included.
    ZKURefCountedPtr<IZKPropertyMap> map;
};

// A fresh, empty map for the code under test to write into.
ZKURefCountedPtr<IZKPropertyMap> animalDataFuzzNewMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// The objects are declared so that each comes after those it holds references to, and destruction
// in reverse order keeps those references valid.
void animalDataFuzzReadFamilies(AnimalDataFuzzResources& resources, IZKPropertyMap& save, unsigned int version)
{
    ZKUMessageManager bus;
    RecordingErrorHandler errors;
    ZKATokenConstants tokens;
    ZKAUnlockManager unlocks{bus, tokens, errors};
    ZKANewManager newItems{errors};
    ZKURandom random;
    QXNamer namer{random};
    ZKPropertyKeyToTypeMap keyTypes;
    ZKPointerHandle<IZKThumbnailManager> noThumbnails;
    ZKUGUIDGenerator guids{1};
    ZKPropertyMapFactory maps;
    QXAnimalTemplateFactory templates{noThumbnails, guids};
    QXAnimalGameData data{resources, namer, keyTypes, tokens, errors};
    QXAnimalFamilyFactory families{unlocks, newItems, data};
    // The game data and the family factory need each other. The factory takes the data in its
    // constructor, so the data gets its factories through setters, and that before initialize
    // runs.
    data.setFamilyFactory(&families);
    data.setTemplateFactory(&templates);
    QXAnimalGameData::ManifestNames names;
    // The name itself is arbitrary, since the resources answer any name with the fuzzed map.
    names.emplace_back(u"Config/Animal/Fuzz_AnimalFamilyManifest.pmp");
    data.initialize(names);
    data.describe();

    QXZooData zoo{data, errors};
    zoo.loadFromPropertyMap(save, version);
    // The round trip: what the zoo made of the input is saved into an empty map and loaded again
    // under the same version, into a zoo that already holds the first load's state.
    ZKURefCountedPtr<IZKPropertyMap> const again = animalDataFuzzNewMap();
    zoo.saveToPropertyMap(*again);
    zoo.loadFromPropertyMap(*again, version);
    zoo.getAnimalFamilyList();

    QXAnimalInstanceGenerator generator{maps, keyTypes, data};
    // Runs over the families the game data built from the input; with none, the steps below are
    // skipped.
    for (IQXAnimalFamily* family : data.getFamilyList())
    {
        ZKStringToken const name = family->getFamilyName();
        // Adding and removing form a pair, so the count of new animals goes up and down again
        // before the later calls.
        family->addNewAnimal();
        family->removeNewAnimal();
        data.unlockFamily(name);
        data.getAnimalTemplateListByFamilyName(name);
        generator.createInstanceDataForNewAnimal(name);
        ZKURefCountedPtr<IZKPropertyMap> const animal = animalDataFuzzNewMap();
        generator.addAppearanceData(name, *animal);
        ZKUnicodeString text;
        data.getFamilyDisplayName(name, text);
        data.getFamilyUnlockCost(name);
        QXAnimalGameData::MapList inventory;
        data.getFamilyEconomyInventoryDataList(name, inventory);
    }
}

void animalDataFuzzReadEditorData(AnimalDataFuzzResources& resources, IZKPropertyMap const& animal)
{
    RecordingErrorHandler errors;
    QXAnimalEditorData const editor{resources, ZKUResourceName(u"Fuzz/EditorData.pmp"), errors};
    editor.getColorPaletteData();
    editor.getUIVoiceSwitchValue();
    editor.getSoundListForVoiceOption(1);
    ZKURefCountedPtr<IZKPropertyVector> const categories = editor.getAllCategoriesForAnimalFamily();
    // The vector may be missing altogether, which the condition tests before asking for its size.
    for (unsigned long index = 0; categories && index < categories->size(); ++index)
    {
        ZKPropertyValue const* const value = (*categories)[index];
        // An entry can be null, hold another type or hold a null map, and all three are passed
        // over. Of a number, a null map and a real map only the last goes on.
        auto const* category = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (category == nullptr || !*category)
        {
            continue;
        }
        // A category without a name falls back to the shared empty token, and the lookups below
        // still run with it.
        ZKStringToken const& name = (*category)->getStringToken(kEditorCategoryNameToken, ZKStringToken::sEmptyString);
        // The category and the animal come from the same fuzzed map, so one input decides both
        // sides of the filter.
        QXGUIAnimalEditorDataParser::getMorphPartsForCategoryFiltered(**category, animal);
        QXGUIAnimalEditorDataParser::getTexturesForCategoryFiltered(**category, animal);
        QXGUIAnimalEditorDataParser::getRandomChanceParts(**category);
        editor.getMorphWeightForEditorOption(name, ZKStringToken("BodyWide"));
        editor.getNameForAttachmentByMorphPart(name, ZKStringToken("StrawHat"));
        editor.getDataForTextureName(name, ZKStringToken());
        QXAnimalEditorData::findActivePartIndex(animal, **category, name);
        QXAnimalEditorData::findActiveTextureIndex(animal, **category, name);
    }
}

// Works on the map in place, so each call sees what the calls before it changed.
void animalDataFuzzChangeLook(IZKPropertyMap& animal)
{
    QXAnimalVisualDataParser::getMorphWeight(animal, ZKStringToken("BodyWide"));
    QXAnimalVisualDataParser::getTextureMaskData(animal, ZKStringToken("Default"), ZKStringToken("Blotches"));
    QXAnimalVisualDataParser::setTextureColorIDColor(animal, 0, ZKUVector3(0.5f, 0.5f, 0.5f));
    // Follows the colour change above, as its name and purpose ask: it brings the rest of the map
    // in line with the new colour.
    QXAnimalVisualDataParser::updateAfterColorIDColorChange(animal);
    QXAnimalVisualDataParser::getAttachmentData(animal);
    ZKURefCountedPtr<IZKPropertyMap> const other = animalDataFuzzNewMap();
    // Matching against an empty map covers the case where one side has no look data at all.
    QXAnimalVisualDataParser::matchAllColorIDColors(animal, *other);
    // Source and target are the same object here, so the parser reads from the map it is writing
    // to.
    QXAnimalVisualDataParser::matchSelectionData(animal, animal);
    QXAnimalVisualDataParser::matchAnimalTextureSelectionData(animal, animal);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Built once for all inputs and kept through a pointer, so no destructor runs at exit.
    static BinaryMapFuzzReader* const sReader = new BinaryMapFuzzReader;
    // Without a first byte there is no version to read, and size - 1 would wrap round to a huge
    // length.
    if (size == 0)
    {
        return 0;
    }
    // The reader outlives the input, so its error reports would otherwise pile up over a long run.
    sReader->errors.reports.clear();
    ZKURefCountedPtr<IZKPropertyMap> const map = sReader->read(data + 1, size - 1).map;
    // Input that gives no map ends here; returning 0 is the normal result for libFuzzer.
    if (!map)
    {
        return 0;
    }
    AnimalDataFuzzResources resources;
    resources.map = map;
    // The low four bits give the version: 0x2B becomes 11 and 0x10 becomes 0.
    animalDataFuzzReadFamilies(resources, *map, data[0] & 0x0Fu);
    animalDataFuzzReadEditorData(resources, *map);
    // Goes last because it rewrites the map; run earlier, it would hand its changes to the two
    // readers above.
    animalDataFuzzChangeLook(*map);
    return 0;
}
