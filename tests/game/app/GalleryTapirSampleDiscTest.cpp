// A gallery animal brought into the exhibit in the running program, in process, as the exhibit
// hub's slot screens will do it: once the opening flight has landed the exhibit's slots, the
// family's cap and the gallery filters are read on the program's services, a second tapir made for
// the gallery is set into the free slot and the exhibit is loaded again. The picture once the new
// visit's flight has landed is the golden "exhibit_two_tapirs"; leaving the game then saves the zoo,
// and a second program on the same flash storage finds both tapirs in the exhibit.
#include "console/NAND.h"
#include "console/VI.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/animal/QXAnimalGalleryFilterFactory.h"
#include "game/animal/QXAnimalInstanceGenerator.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXAnimalCap.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/setting/QXInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/particle/ZKRParticleMath.h"
#include "support/DrawnFrames.h"
#include "support/GoldenImage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <optional>
#include <string>
#include <vector>

namespace
{
ZKStringToken const kExhibit("SampleExhibit");
ZKStringToken const kTapirs("StrongHoofed");

std::vector<unsigned int> guidsIn(QXInstanceDataManager const& instances, ZKStringToken const& setting)
{
    std::vector<unsigned int> guids;
    instances.getEntityGUIDListForSetting(setting, guids);
    return guids;
}

std::vector<unsigned int> guidsOf(IZKProducer<IZKPropertyMap>::Items const& animals)
{
    std::vector<unsigned int> guids;
    for (IZKPropertyMap const* animal : animals)
    {
        guids.push_back(animal->getUnsignedInt(kGUIDToken, 0u));
    }
    return guids;
}

std::vector<std::string> linesStartingWith(std::vector<std::string> const& lines, std::string const& prefix)
{
    std::vector<std::string> found;
    std::ranges::copy_if(lines, std::back_inserter(found),
                         [&](std::string const& line) { return line.rfind(prefix, 0) == 0; });
    return found;
}

// How many entities of a "Setting entities" line bear the name.
long namedInCensus(std::string const& line, std::string const& name)
{
    std::size_t const open = line.find('[');
    std::size_t const close = line.find(']');
    if (open == std::string::npos || close == std::string::npos)
    {
        return 0;
    }
    std::string const names = ", " + line.substr(open + 1, close - open - 1) + ",";
    long count = 0;
    for (std::size_t at = names.find(", " + name + ","); at != std::string::npos;
         at = names.find(", " + name + ",", at + 1))
    {
        ++count;
    }
    return count;
}

// The animals of the setting instances, exhibit first, as the gallery data fetcher merges them.
IZKProducer<IZKPropertyMap>::Items animalsOf(QXInstanceDataManager const& instances)
{
    IZKProducer<IZKPropertyMap>::Items animals;
    for (ZKStringToken const& setting : {kExhibit, QXInstanceDataManager::getGalleryRepositoryInstanceID()})
    {
        for (unsigned int const guid : guidsIn(instances, setting))
        {
            animals.push_back(instances.getEntityInstanceByGUID(guid).get());
        }
    }
    return animals;
}

std::vector<unsigned int> filtered(QXGUIListenerManager& screens, IZKProducer<IZKPropertyMap>::Items animals,
                                   eAnimalGalleryFilterTypes type)
{
    screens.getGalleryFilters()->getGalleryFilterOperator(type)->produce(animals);
    return guidsOf(animals);
}

// The exhibit asked for again, as the exhibit hub asks when the player leaves its slot screen.
ZKUMessage* loadExhibitAgain()
{
    ZKURefCountedPtr<IZKPropertyMap> const setting(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    setting->setProperty(kSettingToken, ZKUnicodeStringToken(u"Config/Exhibit/SampleExhibitSetting.pmp"),
                         kAllocBucketGeneral);
    setting->setProperty(kInstanceNameToken, kExhibit, kAllocBucketGeneral);
    setting->setProperty(kStoryIDToken, ZKStringToken("SampleExhibitReady"), kAllocBucketGeneral);
    return ZKPropertyMapMessage(QXMessageTypes::LoadSetting, setting).clone();
}

// Runs the step once the flight has landed and asks for the exhibit again; takes the picture once
// the exhibit has loaded again and its flight has landed too, then leaves the game.
class SlotScript : public ZKUListener
{
public:
    SlotScript(IZKUMessageHandler& bus, std::function<void()> landed) : ZKUListener(bus), mLanded(std::move(landed))
    {
        bus.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
        bus.subscribeToMessage(ZKAMsg::SettingFullyLoaded, this);
    }
    ~SlotScript() override
    {
        getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
        getMessageHandler().unsubscribeToMessage(ZKAMsg::SettingFullyLoaded, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKAMsg::SettingFullyLoaded)
        {
            ++loads;
            mStepsSinceLoad = 0;
            return;
        }
        ++mStepsSinceLoad;
        if (mLanded && loads == 1 && mStepsSinceLoad == kLandedStep)
        {
            std::exchange(mLanded, nullptr)();
            getMessageHandler().enqueueMessage(loadExhibitAgain());
        }
        if (loads == 2 && mStepsSinceLoad == kShotStep - kFramesToShow)
        {
            mDrawn.emplace();
        }
        if (mDrawn && mStepsSinceLoad == kShotStep)
        {
            u8 const* const shown = VIStandInShownFrame(&picture.width, &picture.height);
            picture.rgb.assign(shown, shown + static_cast<std::size_t>(picture.width) * picture.height * 3);
            mDrawn.reset();
            // The player leaves the game, which saves it whole.
            getMessageHandler().enqueueMessage(ZKUMessage(QXMessageTypes::UnloadSettingAndSaveToExit).clone());
        }
    }

    int loads = 0;
    GoldenPicture picture;

private:
    // Physics steps after the first visit's load: its flight has landed. (Counted from the load, as
    // the frames pumped run on over every program of the process.)
    static constexpr int kLandedStep = 120;
    // A frame drawn is shown at the start of the next: three frames drawn show one.
    static constexpr int kFramesToShow = 3;
    // Physics steps after the new visit's load: its flight has landed.
    static constexpr int kShotStep = 150;

    std::function<void()> mLanded;
    int mStepsSinceLoad = 0;
    std::optional<DrawnFrames> mDrawn;
};
} // namespace

TEST(GalleryTapirSampleDiscTest, AGalleryTapirSetIntoTheFreeSlotStandsInTheExhibitAndIsSavedThere)
{
    StandInFolder const flash;
    unsigned int tapir = 0;
    unsigned int newcomer = 0;
    {
        // The tree's leaves and the pond's bubbles draw on the particles' random sequence, which the
        // whole process shares: the run starts it afresh, so its picture is the same whatever ran
        // before.
        ZKRParticleMath::resetSeed();
        SteppedClock const stepped(33);
        SampleDiscServices start;
        NANDStandInSetRoot(flash.path().string().c_str());
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        ASSERT_NE(services.getListenerManager(), nullptr);
        QXGUIListenerManager& screens = *services.getListenerManager();
        QXInstanceDataManager& instances = services.getInstanceData();
        ZKStringToken const gallery = QXInstanceDataManager::getGalleryRepositoryInstanceID();
        SlotScript script(services.getMessageHandler(), [&]
        {
            // The tapir, then the penguin and the monkey, which name no slot; the star tapir.
            std::vector<unsigned int> const exhibit = guidsIn(instances, kExhibit);
            std::vector<unsigned int> const stars = guidsIn(instances, gallery);
            ASSERT_EQ(exhibit.size(), 3u);
            ASSERT_EQ(stars.size(), 1u);
            tapir = exhibit[0];
            QXAnimalSlots& slots = *screens.getAnimalSlots();
            slots.initialize(kExhibit);
            ASSERT_EQ(slots.getSlotCount(), 2u);
            EXPECT_EQ(slots.getSlotAt(0).getID(), tapir);
            EXPECT_TRUE(slots.getSlotAt(1).isEmpty());

            // A tapir of the player's own, into the gallery as the animal editor's save puts it.
            ZKURefCountedPtr<IZKPropertyMap> const made =
                services.getAnimalInstanceGenerator().createInstanceDataForNewAnimal(kTapirs);
            ASSERT_TRUE(made);
            ASSERT_TRUE(instances.addEntityInstance(gallery, made, true));
            newcomer = made->getUnsignedInt(kGUIDToken, 0u);
            EXPECT_EQ(screens.getAnimalCap().getRemaining(kTapirs), 27) << "two tapirs; the star does not count";

            // Own animals oldest first; the star tapir is still to be bought with tokens, so it is not
            // among the unlocked.
            IZKProducer<IZKPropertyMap>::Items const animals = animalsOf(instances);
            EXPECT_EQ(filtered(screens, animals, kFilterUnlocked),
                      (std::vector<unsigned int>{tapir, exhibit[1], exhibit[2], newcomer}));
            EXPECT_EQ(filtered(screens, animals, kFilterStar), (std::vector<unsigned int>{stars[0]}));
            EXPECT_EQ(filtered(screens, animals, kFilterMine),
                      (std::vector<unsigned int>{tapir, exhibit[1], exhibit[2], newcomer}));

            slots.getSlotAt(1).set(newcomer);
            EXPECT_EQ(slots.getSlotAt(1).getID(), newcomer);
            EXPECT_EQ(instances.getSettingIDForInstanceByGUID(newcomer), kExhibit);
            EXPECT_TRUE(instances.getEntityInstanceByGUID(newcomer)->getBool(kAnimalNewlyAddedToExhibitToken, false));
            EXPECT_TRUE(guidsIn(instances, gallery) == stars);
        });
        EXPECT_EQ(runGameChoosingSlotZero(services, 900), 0);
        // The first visit, the second, and the start-up setting the game leaves to.
        EXPECT_EQ(script.loads, 3);
        std::vector<std::string> const census = linesStartingWith(start.writer.lines, "Setting entities: ");
        ASSERT_EQ(census.size(), 3u);
        EXPECT_EQ(namedInCensus(census[0], "Animal"), 1);
        EXPECT_EQ(namedInCensus(census[1], "Animal"), 2) << census[1];
        EXPECT_EQ(namedInCensus(census[1], "Penguin"), 1);
        EXPECT_EQ(namedInCensus(census[1], "Monkey"), 1);
        std::vector<std::string> const saved = linesStartingWith(start.writer.lines, "Save game: slot 0 saved: ");
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_NE(saved[0].find("SampleExhibit 4 (Objects/Exhibit/Animal.dsc, Objects/Exhibit/Penguin.dsc, "
                                "Objects/Exhibit/Monkey.dsc, Objects/Exhibit/Animal.dsc)"),
                  std::string::npos)
            << saved[0];
        ASSERT_FALSE(script.picture.rgb.empty()) << "the exhibit never loaded again";
        EXPECT_TRUE(matchesGolden("exhibit_two_tapirs", script.picture, 4, 200));
    }

    // A new program on the same flash storage: slot 0's zoo, with both tapirs in their slots.
    SteppedClock const stepped(33);
    SampleDiscServices start;
    NANDStandInSetRoot(flash.path().string().c_str());
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    EXPECT_EQ(runGameChoosingSlotZero(services, 300), 0);
    EXPECT_EQ(linesStartingWith(start.writer.lines, "Save game: slot 0 loaded: ").size(), 1u);
    std::vector<std::string> const census = linesStartingWith(start.writer.lines, "Setting entities: ");
    ASSERT_EQ(census.size(), 1u);
    EXPECT_EQ(namedInCensus(census[0], "Animal"), 2) << census[0];
    QXAnimalSlots& slots = *services.getListenerManager()->getAnimalSlots();
    slots.initialize(kExhibit);
    ASSERT_EQ(slots.getSlotCount(), 2u);
    EXPECT_EQ(slots.getSlotAt(0).getID(), tapir);
    EXPECT_EQ(slots.getSlotAt(1).getID(), newcomer);
}
