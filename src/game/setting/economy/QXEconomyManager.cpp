/*
 * Runs the player's economy from messages on the bus: hearts go to the current exhibit and the
 * animal that earned them, tokens go to one shared balance, and unlocks are paid from that
 * balance. Exhibit economies are created on first request and kept sorted by identifier.
 * SettingActivated chooses which exhibit later hearts count for. A large heart award sends an
 * EarnedTokens message that this class also subscribes to, and earned ranks are collected until
 * earnHearts writes their report lines. Loading and saving cover the unlocks, new items, tokens
 * and exhibit economies in one map.
 */
#include "game/setting/economy/QXEconomyManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUTypedMessageParser.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "game/animal/IQXAnimalFamily.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/economy/QXUnlockInitializer.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/progress/IZKUnlockable.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKATokenConstants.h"

#include <algorithm>

namespace
{
// May return null after reporting; the constructor hands the result to the rank data's user either
// way.
ZKURefCountedConstPtr<IZKPropertyMap> QXEconomyManagerLoadRanks(IZKUResourceManager& resources,
                                                                IZKErrorHandler& errors)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const map = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(u"Economy/ExhibitRanks.xml"), true, kResourceTypePMap);
    if (!map)
    {
        errors.report("The economy data Economy/ExhibitRanks.xml could not be read; every exhibit has one rank.");
    }
    return map;
}

// Negative amounts become 0. A plain cast would turn -1 into the largest unsigned value, an
// enormous award or cost.
unsigned int QXEconomyManagerCount(int value)
{
    return value < 0 ? 0u : static_cast<unsigned int>(value);
}
} // namespace

// Members are initialised in the order the class declares them, whatever the order here. mRankData
// has to come before mRanks, and mNewItems before mNewUnlocks and mTokens, since those take the
// earlier member as an argument.
QXEconomyManager::QXEconomyManager(Services const& services)
    : ZKUListener(kListenerPriority, services.bus),
      mRankData(QXEconomyManagerLoadRanks(services.resources, services.errors)), mRanks(mRankData, services.errors),
      mUnlocks(services.bus, services.tokenConstants, services.errors), mNewItems(services.errors),
      mNewUnlocks(mNewItems, services.bus),
      mTokens(mNewItems, ZKIdentifier(ZKStringToken(kTokenUnlockID)), kTokenUnlockQuantityToken, 0, services.errors),
      mResources(services.resources), mAnimals(services.animals), mTokenConstants(services.tokenConstants),
      mReports(services.reports), mErrors(services.errors)
{
    // The initializer is a temporary: it does its work in its constructor and is gone at the end
    // of the statement.
    QXUnlockInitializer(mUnlocks, mNewItems, mResources, mErrors);
    // Subscribing comes last, when the members that processMessage uses have been built and set
    // up.
    for (unsigned int type : {ZKAMsg::StartChallengeTask, ZKAMsg::EndChallengeTask, ZKAMsg::QuitChallengeTask,
                              ZKAMsg::EarnedHearts, ZKAMsg::EarnedTokens, ZKAMsg::SettingActivated,
                              QXMessageTypes::EarnedExhibitRank})
    {
        services.bus.subscribeToMessage(type, this);
    }
}

QXEconomyManager::~QXEconomyManager() = default;

// Returns how much of an award still fits under the maximum. With 95 held, 10 earned and a maximum
// of 100, 10 exceeds the 5 left, so 5 is returned. Comparing with max - current cannot wrap,
// because current is below max by then, whereas current + add could overflow.
unsigned int QXEconomyManager::calculateValueToAdd(unsigned int current, unsigned int add, unsigned int max)
{
    if (current >= max)
    {
        return 0;
    }
    return add > max - current ? max - current : add;
}

IQXRankView const* QXEconomyManager::getEconomyForCurrentExhibit()
{
    return &getEconomyForExhibitNonConst(mCurrentExhibit);
}

IQXRankView const* QXEconomyManager::getEconomyForExhibit(ZKIdentifier const& exhibit)
{
    return &getEconomyForExhibitNonConst(exhibit);
}

// The list is sorted by identifier, so a binary search finds either the entry or the place where a
// new one keeps the order. The economy itself is allocated apart from the list, so a reference to
// it survives later insertions, but not a load, which clears the list.
QXExhibitEconomy& QXEconomyManager::getEconomyForExhibitNonConst(ZKIdentifier const& exhibit)
{
    auto found = std::lower_bound(mEconomies.begin(), mEconomies.end(), exhibit,
                                  [](Economies::value_type const& entry, ZKIdentifier const& id) { return entry.first < id; });
    if (found == mEconomies.end() || !(found->first == exhibit))
    {
        found = mEconomies.emplace(found, exhibit, nullptr);
    }
    // Fills the entry just inserted, and also one whose economy is absent for another reason.
    if (!found->second)
    {
        found->second.reset(new (kAllocBucketGeneral) QXExhibitEconomy(
            mRanks.getRankContainer(exhibit), getMessageHandler(), QXMessageTypes::EarnedExhibitRank, mErrors));
    }
    return *found->second;
}

void QXEconomyManager::forEachEconomy(IZKConstUnaryFunction<IQXRankView>& function) const
{
    for (Economies::value_type const& entry : mEconomies)
    {
        if (entry.second)
        {
            function.execute(*entry.second);
        }
    }
}

// Opens everything without touching the token balance.
void QXEconomyManager::unlockAll()
{
    mUnlocks.unlockAll();
    for (IQXAnimalFamily* family : mAnimals.getFamilyList())
    {
        family->unlock();
    }
}

bool QXEconomyManager::unlockWithTokens(ZKIdentifier const& id)
{
    IZKUnlockable const& unlockable = mUnlocks.getUnlockable(id);
    // Something already unlocked counts as success and costs nothing.
    if (unlockable.isUnlocked())
    {
        return true;
    }
    unsigned int const cost = unlockable.getCost();
    // The balance is checked before unlocking, so a refusal changes nothing. A balance equal to
    // the cost is enough: 10 tokens pay for a cost of 10 and leave 0.
    if (mTokens.getCurrent() < cost)
    {
        return false;
    }
    mUnlocks.unlock(id);
    return mTokens.spend(cost);
}

bool QXEconomyManager::unlockWithTokensAndFillRequirement(ZKIdentifier const& id)
{
    IZKUnlockable const& unlockable = mUnlocks.getUnlockable(id);
    // Tested here as well as in unlockWithTokens, because an item that was already open must
    // return before its requirement is filled.
    if (unlockable.isUnlocked())
    {
        return true;
    }
    // Taken as a copy before the unlock, so the value used afterwards does not depend on the
    // unlockable's new state.
    ZKIdentifier const requirement = unlockable.getRequirement();
    if (!unlockWithTokens(id))
    {
        return false;
    }
    mUnlocks.fillRequirement(requirement);
    return true;
}

bool QXEconomyManager::unlockAnimalFamily(ZKStringToken const& family, bool useTokens)
{
    if (!useTokens)
    {
        // The free path reports success without looking at the cost or the balance.
        mAnimals.unlockFamily(family);
        return true;
    }
    // A negative cost is taken as 0, which any balance can pay.
    unsigned int const cost = QXEconomyManagerCount(mAnimals.getFamilyUnlockCost(family));
    if (mTokens.getCurrent() < cost)
    {
        return false;
    }
    mAnimals.unlockFamily(family);
    return mTokens.spend(cost);
}

void QXEconomyManager::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    ZKUTypedMessageParser const parser;
    if (type == ZKAMsg::StartChallengeTask)
    {
        mInChallenge = true;
    }
    else if (type == ZKAMsg::EndChallengeTask || type == ZKAMsg::QuitChallengeTask)
    {
        mInChallenge = false;
    }
    else if (type == ZKAMsg::EarnedHearts)
    {
        // Hearts earned between the start and the end or quitting of a challenge are ignored
        // entirely: no stars, no animal hearts and no bonus tokens. Tokens have no such test and
        // still count.
        if (!mInChallenge)
        {
            earnHearts(message);
        }
    }
    else if (type == ZKAMsg::EarnedTokens)
    {
        earnTokens(parser.parseUnsignedIntMessage(message));
    }
    else if (type == ZKAMsg::SettingActivated)
    {
        // Until the first such message, hearts go to the economy of the identifier mCurrentExhibit
        // starts with.
        mCurrentExhibit = parser.parseIdentifierMessage(message);
    }
    else if (type == QXMessageTypes::EarnedExhibitRank)
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload = parser.parsePropertyMapMessage(message);
        // Ranks are queued rather than written at once; writeRankLines empties the queue. A
        // message without a map or index is noted as rank 0.
        mRanksEarned.push_back(payload ? payload->getUnsignedInt(kRankIndexToken, 0u) : 0u);
    }
}

// Credits one award to the animal and to the current exhibit, each under its own limit, then pays
// bonus tokens and writes lines for ranks earned. A message without a map is worth one heart and
// names no animal.
void QXEconomyManager::earnHearts(ZKUMessage const& message)
{
    ZKURefCountedPtr<IZKPropertyMap> const payload = ZKUTypedMessageParser().parsePropertyMapMessage(message);
    // A negative award earns nothing: hearts are only ever added.
    int const award = payload ? payload->getInt(kIntValueToken, 1) : 1;
    unsigned int const hearts = QXEconomyManagerCount(award);
    if (payload)
    {
        addAnimalHearts(payload->getEntityHandle(kEntityHandleToken, ZKEntityHandle()), hearts);
    }
    QXExhibitEconomy& economy = getEconomyForExhibitNonConst(mCurrentExhibit);
    // The limit is applied to the hearts already collected towards the next star, not to the
    // hearts earned in total.
    economy.addSubStars(calculateValueToAdd(economy.getToStars().getValue(), hearts, kDefaultMaxHearts));
    // The raw award is compared, not the amount left after the limits, so an exhibit or animal
    // that is full does not cost the player the bonus.
    if (award >= mTokenConstants.getHeartDelta())
    {
        // The bonus goes through the bus instead of straight to earnTokens, so other subscribers
        // can hear of it; it comes back here through processMessage.
        ZKUIntMessage const tokens(ZKAMsg::EarnedTokens, QXEconomyManagerCount(mTokenConstants.getTokensAwardedOnHeartDelta()));
        getMessageHandler().dispatchMessage(tokens);
    }
    // Comes after the hearts and the bonus, so the lines read the totals as they stand at the end
    // of the award.
    writeRankLines();
}

void QXEconomyManager::addAnimalHearts(ZKEntityHandle handle, unsigned int hearts)
{
    // Both an invalid handle and a handle that yields no entity end here without a report; the
    // exhibit still gets its hearts.
    IZKEntity* const animal = handle.isValid() ? handle.operator->() : nullptr;
    if (animal == nullptr)
    {
        return;
    }
    unsigned int const total = animal->getUnsignedInt(kHeartsTotalToken, 0u);
    // An animal at or over the limit keeps its stored total unchanged.
    if (total >= kDefaultMaxHearts)
    {
        return;
    }
    animal->setProperty(kHeartsTotalToken, total + calculateValueToAdd(total, hearts, kDefaultMaxHearts),
                        kAllocBucketGeneral);
}

void QXEconomyManager::earnTokens(unsigned int tokens)
{
    // Tokens beyond the maximum are lost. The level checks that follow use the balance after this
    // addition.
    mTokens.add(calculateValueToAdd(mTokens.getCurrent(), tokens, kDefaultMaxTokens));
    unsigned int const held = mTokens.getCurrent();
    // This tests the level and not its crossing, so with a cost of 10, going from 12 to 13 sends
    // the message again. One award can send both messages when the balance covers both costs.
    if (static_cast<long>(held) >= mTokenConstants.getTokenValue(kPlaysetUnlockCostToken))
    {
        sendPlainMessage(QXMessageTypes::PlaysetTokenLevelReached);
    }
    if (static_cast<long>(held) >= mTokenConstants.getTokenValue(kFamilyUnlockCostToken))
    {
        sendPlainMessage(QXMessageTypes::FamilyTokenLevelReached);
    }
}

void QXEconomyManager::sendPlainMessage(unsigned int type)
{
    getMessageHandler().dispatchMessage(ZKUMessage(type));
}

void QXEconomyManager::writeRankLines()
{
    // Returning early also avoids creating an economy just to look at it.
    if (mRanksEarned.empty())
    {
        return;
    }
    IQXRankView const& economy = getEconomyForExhibitNonConst(mCurrentExhibit);
    // When several ranks are waiting, their lines differ in the rank index alone; the stars,
    // hearts and tokens are the present ones.
    for (unsigned int const rank : mRanksEarned)
    {
        ZKString line;
        line.printf("Exhibit rank earned: %s, rank index %u, stars %u (%u towards the next rank), hearts %u towards "
                    "the next star, tokens %u",
                    mCurrentExhibit.getToken().getStr().c_str(), rank, economy.getStarCount(),
                    economy.getStarsToRank().getValue(), economy.getToStars().getValue(), mTokens.getCurrent());
        mReports.addReportLine(line.c_str());
    }
    // Emptied after writing, so the next award does not report the same ranks again.
    mRanksEarned.clear();
}

void QXEconomyManager::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Economies of the previous game must go first, or exhibits missing from this save would keep
    // their old progress. Pointers handed out by the getEconomy methods must not be kept across a
    // load.
    mEconomies.clear();
    // Saves from before the economy are passed on as version 0. The unlocks, new items and tokens
    // are still called, so they can deal with such a save, but the exhibit list is not read.
    unsigned int const used = version < kFirstVersionWithEconomy ? 0u : version;
    mUnlocks.loadFromPropertyMap(map, used);
    mNewItems.loadFromPropertyMap(map, used);
    mTokens.loadFromPropertyMap(map, used);
    if (used == 0)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> const list = map.getPropertyVector(kExhibitEconomyListToken, nullptr);
    // A save without the list leaves the exhibits to be created when first asked for.
    for (unsigned long index = 0; list && index < list->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = ZKAPropertyMapList::elementMap(*list->getTypeValuePair(index));
        if (!entry)
        {
            mErrors.report("Economy: an entry of \"ExhibitEconomyList\" is not a property map; it is skipped.");
            continue;
        }
        ZKIdentifier const exhibit =
            entry->getPropertyConst<ZKIdentifier>(kSettingIDToken, ZKIdentifier::sInvalidIdentifier);
        // Going through the getter creates the economy and keeps the list sorted whatever the
        // saved order. Two entries for one exhibit load into the same economy, the later one last.
        getEconomyForExhibitNonConst(exhibit).loadFromPropertyMap(*entry, version);
    }
}

void QXEconomyManager::saveToPropertyMap(IZKPropertyMap& map)
{
    mUnlocks.saveToPropertyMap(map);
    mNewItems.saveToPropertyMap(map);
    mTokens.saveToPropertyMap(map);
    // The unlocks, new items and tokens are already in the map by now, so a failure here loses the
    // exhibit economies alone.
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketLoading) ZKPropertyVector);
    if (!list)
    {
        mErrors.report("Economy: no memory for the saved exhibit economies; the save lacks them.");
        return;
    }
    for (Economies::value_type const& entry : mEconomies)
    {
        ZKURefCountedPtr<IZKPropertyMap> const saved =
            entry.second ? ZKAPropertyMapList::appendNewMap(*list, kAllocBucketLoading, kAllocBucketLoading) : nullptr;
        // An entry without an economy, or one whose map could not be added, is skipped and the
        // rest are still saved.
        if (!saved)
        {
            continue;
        }
        // The exhibit's id is stored beside its economy's own keys, since loading uses it to find
        // the exhibit.
        saved->setProperty(kSettingIDToken, entry.first, kAllocBucketLoading);
        entry.second->saveToPropertyMap(*saved);
    }
    map.setProperty(kExhibitEconomyListToken, list, kAllocBucketLoading);
}
