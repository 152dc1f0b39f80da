// Loads the economy from a fuzzed save: the first byte is the save's version (0 to 15), the rest a
// binary property map read as BinaryMapFuzzReader reads it. The economy loads its unlocks, markers,
// tokens and every exhibit's economy against a rank list of two ranks (the exhibit "Pen" has one of
// its own), saves what loaded and loads that again; then the exhibit "Pen" is played and earns
// hearts, so that a loaded rank, star or heart count is stepped on, and every economy is read.
#include "BinaryMapFuzzReader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKStringToken.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXNamer.h"
#include "game/app/registry/QXMessageTypeRegistry.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/economy/IQXRankView.h"
#include "game/setting/economy/QXEconomyManager.h"
#include "logic/progress/ZKATieredValue.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/ZKATokenConstants.h"

namespace
{
ZKURefCountedPtr<IZKPropertyMap> economySaveFuzzNewMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// The type tag and the wrapped value have to agree, so maps are added through this one place.
void economySaveFuzzAppend(IZKPropertyVector& list, ZKURefCountedPtr<IZKPropertyMap> const& map)
{
    list.addProperty(kPropertyType_propertymap,
                     ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
}

// Makes one rank per number, in the order given. Each asks three stars for the next rank, so {10,
// 20} gives a rank of 10 hearts a star followed by one of 20.
ZKURefCountedPtr<IZKPropertyVector> economySaveFuzzRanks(std::initializer_list<unsigned int> heartsPerStar)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
    for (unsigned int const hearts : heartsPerStar)
    {
        ZKURefCountedPtr<IZKPropertyMap> const rank = economySaveFuzzNewMap();
        rank->setProperty(kHeartsPerStarToken, hearts, kAllocBucketGeneral);
        rank->setProperty(kStarsToNextRankToken, 3u, kAllocBucketGeneral);
        economySaveFuzzAppend(*list, rank);
    }
    return list;
}

// "Economy/ExhibitRanks.xml": two ranks for every exhibit, one of five hearts a star for "Pen".
class EconomySaveFuzzResources : public NullResourceManager
{
public:
    // mRanks already holds an empty map here, from its initialiser. The general list and the list
    // of exceptions go side by side into that map; "Pen" is the only entry among the exceptions.
    EconomySaveFuzzResources()
    {
        ZKURefCountedPtr<IZKPropertyMap> const pen = economySaveFuzzNewMap();
        pen->setProperty(kIdentifierToken, ZKIdentifier(ZKStringToken("Pen")), kAllocBucketGeneral);
        pen->setProperty(kRankListToken, economySaveFuzzRanks({5}), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const specific(new (kAllocBucketGeneral) ZKPropertyVector);
        economySaveFuzzAppend(*specific, pen);
        mRanks->setProperty(kRankListToken, economySaveFuzzRanks({10, 20}), kAllocBucketGeneral);
        mRanks->setProperty(kSpecificRankDataToken, specific, kAllocBucketGeneral);
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        // Hands out the same map object on each load, and the object lasts for the whole run, so a
        // change made to it would carry over into later inputs. Any other name gives null.
        return name == ZKUResourceName(u"Economy/ExhibitRanks.xml") ? mRanks.get() : nullptr;
    }

private:
    ZKURefCountedPtr<IZKPropertyMap> mRanks = economySaveFuzzNewMap();
};

// Accepts the economy's report lines and drops them.
class EconomySaveFuzzLines : public ISALReportWriter
{
public:
    void addReportLine(char const*) override {}
    void addSeparationLine() override {}
};

// Visits economies one at a time and calls their getters; adding the results to a public total
// gives each call a use.
class EconomySaveFuzzReader : public IZKConstUnaryFunction<IQXRankView>
{
public:
    void execute(IQXRankView const& economy) override
    {
        total += economy.getStarCount() + economy.getStarsToRank().getValue() +
                 economy.getToStars().getValue() + economy.getRankCount();
    }
    unsigned long total = 0;
};

// The services the economy borrows, built once and kept for all inputs. The order of members
// matters: namer needs random, and animals needs five of the members above it.
struct EconomySaveFuzzWorld
{
    EconomySaveFuzzWorld()
    {
        // Registered in the constructor so that it happens once per process and before the first
        // economy is made.
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        QXMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    }

    ZKUMessageManager bus;
    EconomySaveFuzzResources resources;
    ZKURandom random;
    // Takes random, so it must stay below it.
    QXNamer namer{random};
    // Left empty by this code; it is not the key table that BinaryMapFuzzReader fills.
    ZKPropertyKeyToTypeMap keyTypes;
    ZKATokenConstants tokenConstants;
    RecordingErrorHandler errors;
    EconomySaveFuzzLines lines;
    QXAnimalGameData animals{resources, namer, keyTypes, tokenConstants, errors};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Built on the first input and never freed, which spares later inputs the cost of registering
    // keys and converters.
    static BinaryMapFuzzReader* const sReader = new BinaryMapFuzzReader;
    static EconomySaveFuzzWorld* const sWorld = new EconomySaveFuzzWorld;
    // Must come before the version byte is read and before size - 1, which would wrap around at
    // zero.
    if (size == 0)
    {
        return 0;
    }
    // Both recorders outlive the input, so old reports are dropped here, or they would pile up
    // over the run.
    sReader->errors.reports.clear();
    sWorld->errors.reports.clear();
    // An input of one byte is a version followed by an empty map file. Only the map is kept from
    // the result, and its reference holds it until the return.
    ZKURefCountedPtr<IZKPropertyMap> const saved = sReader->read(data + 1, size - 1).map;
    if (!saved)
    {
        return 0;
    }
    // The low four bits count and the high four are ignored: 0x37 and 0x07 both give version 7.
    unsigned int const version = data[0] & 0x0Fu;
    // A new economy for each input, so its loaded state does not reach the next one; the services
    // it is given outlive it.
    QXEconomyManager economy(QXEconomyManager::Services{sWorld->bus, sWorld->resources, sWorld->animals,
                                                        sWorld->tokenConstants, sWorld->lines,
                                                        sWorld->errors});
    economy.loadFromPropertyMap(*saved, version);
    // Starts empty, so the second load sees only what the economy itself saved. It uses the same
    // version as the first, which also runs that version's loading over freshly saved data.
    ZKURefCountedPtr<IZKPropertyMap> const again = economySaveFuzzNewMap();
    economy.saveToPropertyMap(*again);
    economy.loadFromPropertyMap(*again, version);

    // Comes before the hearts, because the message that earns them carries a number but names no
    // exhibit.
    sWorld->bus.dispatchMessage(
        ZKUIdentifierMessage(ZKAMsg::SettingActivated, ZKIdentifier(ZKStringToken("Pen"))));
    ZKURefCountedPtr<IZKPropertyMap> const hearts = economySaveFuzzNewMap();
    // Forty hearts are eight times the five that "Pen" asks for a star, and more than the 15 (3
    // stars of 5) of its one rank.
    hearts->setProperty(kIntValueToken, 40, kAllocBucketGeneral);
    sWorld->bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::EarnedHearts, hearts));
    // Runs last, so it reads the counts as the two loads and the earned hearts left them.
    EconomySaveFuzzReader reader;
    economy.forEachEconomy(reader);
    return 0;
}
