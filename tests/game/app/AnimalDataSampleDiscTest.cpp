// The sample disc's animal family read by the program's game data: new animals from its templates,
// and the families' state saved and loaded through a zoo map.
#include "core/string/ZKString.h"
#include "game/animal/IQXAnimalFamily.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXAnimalInstanceGenerator.h"
#include "game/animal/QXAnimalTemplate.h"
#include "game/animal/QXAnimalEditorData.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "entity/IZKEntityMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXSettingManager.h"
#include "support/SteppedClock.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXZooData.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyCopierVisitor.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyCopierVisitorDeep.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/model/ZKRPropKeys.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/SaveDataTestSupport.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKAPropertyMapGameDataLoader.h"
#include "resource/ZKAPropertyMapGameDataSaver.h"
#include "resource/ZKAStreamReader.h"
#include "support/RecordingErrorHandler.h"

#include "console/DVD.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{
ZKStringToken const kAnimalDataDiscFamily("StrongHoofed");

// Gives each caller a fresh, empty map. Several tests load such a map to put the game data back to
// its starting state.
ZKURefCountedPtr<IZKPropertyMap> animalDataDiscNewMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// A copy of the baked sample disc for one test, removed with it.
class AnimalDataScratchDisc
{
public:
    // The process id in the directory's name keeps test processes that run at the same time apart.
    // The previous root is read in the initialiser list, before the body changes it, so that the
    // destructor can put it back.
    AnimalDataScratchDisc()
        : mRoot(std::filesystem::temp_directory_path() / ("zoo-animal-disc-" + std::to_string(getpid()))),
          mPrevious(DVDStandInGetRoot())
    {
        // Clears what an earlier run with the same process id may have left, so the copy starts
        // from an empty place.
        std::filesystem::remove_all(mRoot);
        std::filesystem::copy(ZK_SAMPLE_DISC, mRoot, std::filesystem::copy_options::recursive);
        DVDStandInSetRoot(mRoot.c_str());
    }
    ~AnimalDataScratchDisc()
    {
        // The root goes back first, so that it never points at a directory that is already
        // deleted.
        DVDStandInSetRoot(mPrevious.c_str());
        std::filesystem::remove_all(mRoot);
    }
    // Keeps the first bytes of the family file only.
    void truncate(char const* name, std::uintmax_t bytes) const
    {
        // The file has to be longer than the given size for this to cut it: resize_file would
        // otherwise lengthen it with zero bytes.
        std::filesystem::resize_file(mRoot / "data/00_Retail/Animals/StrongHoofed/00_Retail" / name, bytes);
    }
    // Takes a family's manifest off the disc.
    void removeManifest(char const* family) const
    {
        // Removing a file that does not exist is no error here, so a misspelt family would leave
        // the disc whole and show up only in the test's later checks.
        std::filesystem::remove(mRoot / "data/00_Retail/Config/Animal/00_Retail" /
                                (std::string(family) + "_AnimalFamilyManifest.pmp"));
    }

private:
    std::filesystem::path mRoot;
    std::string mPrevious;
};

// Narrows the text so that it can be compared with plain literals. The result is copied into a
// std::string because the converted buffer belongs to the local and ends with it.
std::string animalDataDiscText(ZKUnicodeString const& text)
{
    ZKString narrow;
    narrow.convert(text.c_str());
    return narrow.c_str();
}
} // namespace

TEST(AnimalDataSampleDiscTest, NewAnimalsOfTheSampleFamilyTakeATemplatesLookWithTheirOwnGUIDAndName)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    QXAnimalGameData& animals = services.getAnimalGameData();
    ASSERT_EQ(animals.getFamilyList().size(), 11u);
    EXPECT_EQ(animals.getFamilyUnlockCost(kAnimalDataDiscFamily), 8);
    ZKUnicodeString display;
    animals.getFamilyDisplayName(kAnimalDataDiscFamily, display);
    // The name comes back as a text id in braces, not as words: the game data passes on the id
    // that the disc holds.
    EXPECT_EQ(animalDataDiscText(display), "{id:AN_STRONGHOOFED_NAME}");
    EXPECT_EQ(animals.getFamilyAdultInstance(kAnimalDataDiscFamily), ZKStringToken("SampleExhibit"));

    QXAnimalGameData::Templates const& templates = animals.getAnimalTemplateListByFamilyName(kAnimalDataDiscFamily);
    ASSERT_EQ(templates.size(), 2u);
    std::set<unsigned int> guids;
    for (QXAnimalTemplate const* adopted : templates)
    {
        // A new animal of the family takes on the template's look, and with it the template's GUID.
        ZKURefCountedPtr<IZKPropertyMap> const animal =
            services.getAnimalInstanceGenerator().createInstanceDataForNewAnimal(kAnimalDataDiscFamily);
        ASSERT_TRUE(animal);
        // The copier writes into the new animal as the template's map is visited, so the
        // template's values land on top of those the generator set. The checks below read the
        // merged result.
        ZKPropertyCopierVisitorDeep copier(*animal, services.getPropertyKeyToTypeMap());
        adopted->getTemplateInstanceData()->acceptPropertyVisitor(copier);
        unsigned int const guid = animal->getUnsignedInt(kGUIDToken, 0u);
        EXPECT_NE(guid, 0u);
        // The copied GUIDs are gathered in a set, so the size of 2 after the loop proves that the
        // two templates have different ones.
        guids.insert(guid);
        EXPECT_EQ(animal->getStringToken(kAnimalFamilyToken), kAnimalDataDiscFamily);
        EXPECT_TRUE(animal->getPropertyPointerConst<ZKUResourceName>(kModelNameToken) != nullptr);
        EXPECT_TRUE(animal->getPropertyVector(kTextureGenDescsToken, nullptr)) << "the tapir's coat";
        EXPECT_EQ(animal->getPropertyVector(kMorphInstanceDescToken, nullptr)->size(), 1u) << "the template's morph";
        ZKUnicodeString name;
        animals.getRandomAnimalDisplayName(kAnimalDataDiscFamily, name);
        // rfind with position 0 can match only at the start, so this asks whether the name begins
        // with an adjective id. The name is picked at random, and for that reason only its prefix
        // is fixed.
        EXPECT_EQ(animalDataDiscText(name).rfind("{id:AN_ADJ_", 0), 0u) << animalDataDiscText(name);
    }
    EXPECT_EQ(guids.size(), 2u);
    EXPECT_FALSE(templates[0]->getTemplateInstanceData()->getBool(kIsFemaleAnimalToken, false));
    EXPECT_TRUE(templates[1]->getTemplateInstanceData()->getBool(kIsFemaleAnimalToken, false));
    EXPECT_FALSE(templates[1]->useRandom());

    // The editor data the family's instance data names: two categories, one palette, one voice.
    RecordingErrorHandler errors;
    ZKURefCountedConstPtr<IZKPropertyMap> const instance = animals.getInstanceDataForAnimalByFamilyName(kAnimalDataDiscFamily);
    QXAnimalEditorData const editor(services.getResourceSystem().getResourceManager(),
                                    instance->getPropertyConst<ZKUResourceName>(kEditorLayoutDataToken), errors);
    // The message part runs only when the check fails, that is, when there is at least one report,
    // so front() is not called on an empty list.
    EXPECT_TRUE(errors.reports.empty()) << errors.reports.front();
    // The mountain template chose the second body option; the lowland template chose none.
    ZKStringToken const body("Body");
    ZKURefCountedPtr<IZKPropertyMap> const bodyOptions = editor.getCategoryDataForAnimalFamily(body);
    ASSERT_TRUE(bodyOptions);
    EXPECT_EQ(QXAnimalEditorData::getActiveMorphPackageName(*templates[1]->getTemplateInstanceData(), body),
              ZKStringToken("BodyNarrow"));
    // The index counts from 0, so 1 is the second option, and -1 in the next check means that the
    // template has no active part in this category.
    EXPECT_EQ(QXAnimalEditorData::findActivePartIndex(*templates[1]->getTemplateInstanceData(), *bodyOptions, body), 1);
    EXPECT_EQ(QXAnimalEditorData::findActivePartIndex(*templates[0]->getTemplateInstanceData(), *bodyOptions, body), -1);
    // The weight lies one level down, in the option's base morph map. The default of 0.0 makes an
    // absent weight fail the comparison with 0.5.
    EXPECT_FLOAT_EQ(editor.getMorphOption(body, ZKStringToken("BodyNarrow"))
                        ->getPropertyMap(kEditorBaseMorphToken, nullptr)
                        ->getFloat(kEditorMorphEffectLevelToken, 0.0f),
                    0.5f);
    EXPECT_EQ(editor.getAllCategoriesForAnimalFamily()->size(), 2u);
    EXPECT_EQ(editor.getColorPaletteData()->size(), 3u);
    EXPECT_TRUE(editor.getSoundListForVoiceOption(1));
    EXPECT_EQ(editor.getNameForAttachmentByMorphPart(ZKStringToken("Head"), ZKStringToken("StrawHat")),
              ZKStringToken("TapirStrawHat"));
    EXPECT_EQ(QXAnimalGameData::getGlobalPatternsList(*animals.getGlobalPatternsByFamilyName(kAnimalDataDiscFamily))->size(),
              1u);
}

TEST(AnimalDataSampleDiscTest, AZooMapRoundTripsAnUnlockedFamilyWithTwoNewAnimals)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    QXAnimalGameData& animals = services.getAnimalGameData();
    // The family is unlocked and given two animals before the save, so that the saved state
    // differs from the starting state in both values checked at the end.
    animals.unlockFamily(kAnimalDataDiscFamily);
    animals.getFamily(kAnimalDataDiscFamily)->addNewAnimal();
    animals.getFamily(kAnimalDataDiscFamily)->addNewAnimal();
    ZKURefCountedPtr<IZKPropertyMap> const zoo = animalDataDiscNewMap();
    animals.saveToPropertyMap(*zoo);

    // Loading an empty map locks the family again. Without this step the final checks would pass
    // on the state still in memory, even if the saved map were never read.
    animals.loadFromPropertyMap(*animalDataDiscNewMap(), 0);
    EXPECT_FALSE(animals.getFamily(kAnimalDataDiscFamily)->isUnlocked());
    animals.loadFromPropertyMap(*zoo, 12);
    // The family is looked up again after the load, so the checks do not rest on a reference taken
    // before it.
    IQXAnimalFamily const& family = *animals.getFamily(kAnimalDataDiscFamily);
    EXPECT_TRUE(family.isUnlocked());
    EXPECT_EQ(family.getNewAnimalCount(), 2);
    // Still 11: loading updates the families that are there and does not add a second entry for a
    // saved one.
    EXPECT_EQ(animals.getFamilyList().size(), 11u);
}

// The zoo data's block of the save (type 7), written and read by the program's resource system in
// binary form: the zoo's name and the families' state, each kept from the save version on that
// holds it.
TEST(AnimalDataSampleDiscTest, TheZooBlockCarriesTheZooNameAndTheFamiliesFromTheirSaveVersions)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    QXZooData& zoo = services.getZooData();
    EXPECT_EQ(animalDataDiscText(zoo.getZooName()), "{id:UI_DEFAULTZOO}") << "the new game's";
    ZKURefCountedPtr<IZKPropertyMap> const named = animalDataDiscNewMap();
    named->setProperty(kZooNameToken, ZKUnicodeString(u"Hilltop Zoo"), kAllocBucketGeneral);
    // Loading a map is how the test gives the zoo its name. The unlock and the two new animals
    // come afterwards, so this load, whose map holds no families, cannot undo them.
    zoo.loadFromPropertyMap(*named, 11);
    QXAnimalGameData& animals = services.getAnimalGameData();
    animals.unlockFamily(kAnimalDataDiscFamily);
    animals.getFamily(kAnimalDataDiscFamily)->addNewAnimal();
    animals.getFamily(kAnimalDataDiscFamily)->addNewAnimal();
    ZKAPropertyMapGameDataSaver saver(kSaveBlockZooData, zoo, services.getResourceSystem(),
                                      kPropertyMapSerializationBinary);
    // The block is written once, and each case below reads these same bytes. Only the version it
    // claims for them changes.
    Bytes const bytes = writeWith([&](IZKStreamWriter& writer) { writer.writeBlock(saver); }, 4096);

    struct Case
    {
        unsigned int version;
        char const* name;
        bool unlocked;
        int newAnimals;
    };
    // The four versions mark out where each part begins to be read. Versions 11 and 8 bring back
    // the name and the families, 7 the name alone, and 4 neither. The families are therefore read
    // from version 8 on, and the name from a version between 5 and 7.
    for (Case const& c : {Case{11, "Hilltop Zoo", true, 2}, Case{8, "Hilltop Zoo", true, 2},
                          Case{7, "Hilltop Zoo", false, 0}, Case{4, "{id:UI_DEFAULTZOO}", false, 0}})
    {
        // Puts the zoo back to its defaults before each read. Otherwise the name and animals from
        // the case before would remain, and versions 7 and 4 could not show that they leave
        // something out.
        zoo.loadFromPropertyMap(*animalDataDiscNewMap(), 0);
        ZKAGameDataLoaderRegistry registry(true);
        // The loader is registered for the same block type the saver wrote, which is how the
        // reader matches the block to the zoo data.
        registry.addLoader(new ZKAPropertyMapGameDataLoader(kSaveBlockZooData, zoo, services.getResourceSystem()));
        SaveBuffer buffer(bytes);
        ZKAStreamReader reader(buffer.stream());
        // The version given here decides what the zoo data takes from the block, although the
        // block itself holds both parts each time.
        reader.readAllBlocks(registry, c.version);
        EXPECT_EQ(animalDataDiscText(zoo.getZooName()), c.name) << c.version;
        QXZooData::FamilySnapshot const& families = zoo.getAnimalFamilyList();
        ASSERT_EQ(families.size(), 11u);
        auto const family = std::find_if(families.begin(), families.end(), [](auto const& f)
                                         { return f.getFamilyName() == kAnimalDataDiscFamily; });
        // Has to stop the test on failure, because the next two checks dereference the iterator.
        ASSERT_NE(family, families.end());
        EXPECT_EQ(family->isUnlocked(), c.unlocked) << c.version;
        EXPECT_EQ(family->getNewAnimalCount(), c.newAnimals) << c.version;
    }

    // A saved name that is no text brings the default name back, with a report; the families load.
    ZKURefCountedPtr<IZKPropertyMap> const damaged = animalDataDiscNewMap();
    // Stores a number under the key that should hold text, so the key is present but its type is
    // wrong.
    damaged->setProperty(kZooNameToken, 7, kAllocBucketGeneral);
    // The last case above, version 4, left the family locked. It is unlocked again so that the
    // damaged map holds a family state worth checking.
    animals.unlockFamily(kAnimalDataDiscFamily);
    animals.saveToPropertyMap(*damaged);
    // Brings "Hilltop Zoo" back first. The name is already the default after the last case, so
    // without this step the check below could not tell a reset from a name left untouched.
    zoo.loadFromPropertyMap(*named, 11);
    zoo.loadFromPropertyMap(*damaged, 11);
    EXPECT_EQ(animalDataDiscText(zoo.getZooName()), "{id:UI_DEFAULTZOO}");
    QXZooData::FamilySnapshot const& families = zoo.getAnimalFamilyList();
    // The family in the same map is still read, so the bad name does not end the load early.
    EXPECT_TRUE(std::any_of(families.begin(), families.end(), [](auto const& f)
                            { return f.getFamilyName() == kAnimalDataDiscFamily && f.isUnlocked(); }));
    EXPECT_TRUE(std::any_of(start.writer.lines.begin(), start.writer.lines.end(), [](std::string const& line) {
        return line.find("the saved \"ZooName\" is no text") != std::string::npos;
    }));
}

TEST(AnimalDataSampleDiscTest, ATruncatedFamilyFileSkipsTheFamilyWithAReportAndTheProgramStarts)
{
    SampleDiscServices start;
    // Declared before the services, so that they start on the copied disc and are gone before the
    // destructor restores the root and deletes the files.
    AnimalDataScratchDisc const disc;
    // Cut before the services are built, because the families are read while they start.
    disc.truncate("StrongHoofedFamilyData.pmp", 40);
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    // The other ten families load.
    EXPECT_EQ(services.getAnimalGameData().getFamilyList().size(), 10u);
    std::vector<std::string> const& lines = start.writer.lines;
    // Compares the whole line, so the names, their order and the counts are all fixed: 10 of 11
    // families, with the 20 templates of those that loaded.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Animal families: 10 of 11 manifests loaded [Bear, BigCat, Crocodile, Elephant, Gazelle, "
                        "Giraffe, Koala, Monkey, Panda, Penguin]; absent [StrongHoofed]; templates 20"),
              lines.end());
    // Searches for a part of a line only, since the reason may stand among other text in its
    // report.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](std::string const& line) {
        return line.find("StrongHoofed (family data does not load)") != std::string::npos;
    }));
}

// Without the penguins' manifest, start-up names the family absent in one report and the others
// load; the exhibit places the tapir and the monkey, and not the penguin, which it names once.
TEST(AnimalDataSampleDiscTest, AnAnimalOfAFamilyWithoutAManifestIsNotPlacedWithOneReport)
{
    // Comes first so that the stepped clock is in place before the services exist and outlasts
    // them.
    SteppedClock const stepped(33);
    SampleDiscServices start;
    AnimalDataScratchDisc const disc;
    disc.removeManifest("Penguin");
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    // The run has to come before the checks: the animals are placed, and the penguin is refused,
    // while the game is running.
    EXPECT_EQ(runGameChoosingSlotZero(services, 200), 0);
    std::vector<std::string> const& lines = start.writer.lines;
    // Counts lines equal to the whole text, so an expected 1 fails both when the report is absent
    // and when it is repeated.
    auto const count = [&](std::string const& text) { return std::ranges::count(lines, text); };
    EXPECT_EQ(count("Animal families: 10 of 11 manifests loaded [Bear, BigCat, Crocodile, Elephant, Gazelle, "
                    "Giraffe, Koala, Monkey, Panda, StrongHoofed]; absent [Penguin]; templates 20"),
              1);
    // The manifest is at fault here, so the reason reads "does not load", unlike the "family data
    // does not load" of the truncated family file.
    EXPECT_EQ(count("Animal families: manifests skipped: Penguin (does not load)."), 1);
    EXPECT_EQ(count("Setting manager: the animal \"Objects/Exhibit/Penguin.dsc\" of the absent family \"Penguin\" "
                    "is not placed."),
              1);
    // The setting is still held after the game loop has returned, so its entities can be looked up
    // by name.
    IZKEntityMgr* const entities = services.getSettingManager().getSetting()->getEntityManager();
    ASSERT_NE(entities, nullptr);
    // An entity that was not placed gives an invalid handle. The two lookups after it show that
    // the refusal did not stop the other animals from being placed; the tapir is the one named
    // "Animal".
    EXPECT_FALSE(entities->getEntity(ZKStringToken("Penguin")).isValid());
    EXPECT_TRUE(entities->getEntity(ZKStringToken("Monkey")).isValid());
    EXPECT_TRUE(entities->getEntity(ZKStringToken("Animal")).isValid());
}
