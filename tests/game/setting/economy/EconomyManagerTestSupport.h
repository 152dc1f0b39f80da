/*
 * Sets up an economy on a message bus with its data served from memory. A test first describes
 * ranks and token constants, which become maps under the paths the economy reads, then calls
 * economy(), which builds the manager and the message log on first use. Activations and heart
 * awards go in as bus messages, and the economy's answers are read from the log or the manager.
 * The message type registry, the message factory and the global message handler are shared by the
 * whole process, so the fixture sets them up and takes them down for each test.
 */
#pragma once
// Shared pieces of the economy tests: the game's message types registered, rank lists and token
// constants served as disc maps, a report writer that keeps its lines, and a log of the economy's
// messages by name.
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/ISALReportWriter.h"
#include "game/animal/AnimalTestSupport.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/setting/economy/QXEconomyManager.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class EconomyTestReports : public ISALReportWriter
{
public:
    void addReportLine(char const* line) override { lines.emplace_back(line); }
    void addSeparationLine() override {}
    std::vector<std::string> lines;
};

// "Name" or "Name RankIndex" of every economy message heard.
class EconomyTestMessages : public ZKUListener
{
public:
    // Above the economy, so that a message is logged before what it causes.
    explicit EconomyTestMessages(IZKUMessageHandler& bus) : ZKUListener(20, bus)
    {
        for (unsigned int type : {QXMessageTypes::EarnedExhibitRank, QXMessageTypes::PlaysetTokenLevelReached,
                                  QXMessageTypes::FamilyTokenLevelReached, ZKAMsg::EarnedTokens})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        if (type == QXMessageTypes::EarnedExhibitRank)
        {
            // The cast is not checked for null, so the rank message has to be a property map
            // message. A missing rank index is logged as 99, which sets it apart from a real index
            // 0.
            auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
            heard.push_back("rank " + std::to_string(map->getVal()->getUnsignedInt(kRankIndexToken, 99u)));
        }
        else
        {
            // Four types are subscribed and the rank is handled above, so what is left after
            // tokens and playset can be nothing but the family message.
            heard.emplace_back(type == ZKAMsg::EarnedTokens            ? "tokens"
                               : type == QXMessageTypes::PlaysetTokenLevelReached ? "playset"
                                                                                  : "family");
        }
    }
    std::vector<std::string> heard;
};

class EconomyManagerTest : public AnimalDataTest
{
protected:
    // One step of the rank ladder. {10, 3} means 10 hearts for a star and 3 stars to the next
    // rank, so 30 hearts fill it.
    struct RankData
    {
        unsigned int heartsPerStar;
        unsigned int starsToNextRank;
    };

    EconomyManagerTest()
    {
        // The types are registered before an economy or listener is built, as both use the message
        // type ids.
        mRegistries.registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                            *ZKUMessageFactory::getMessageFactory());
        IZKUMessageHandler::setMessageManager(&mBus);
    }
    ~EconomyManagerTest() override
    {
        // The listener and the economy go first, while the bus and the registries they were built
        // on still exist. The global handler is then cleared, so it does not point to this
        // fixture's bus after the test.
        mMessages.reset();
        mEconomy.reset();
        IZKUMessageHandler::setMessageManager(nullptr);
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
    }

    static ZKPropertyKey key(char const* text) { return ZKPropertyKey(ZKStringToken(text)); }
    // The rank list of the exhibits "Pen" and "Aviary"; others have one empty rank.
    void ranks(std::initializer_list<RankData> list)
    {
        ZKURefCountedPtr<IZKPropertyVector> const out(new ZKPropertyVector);
        for (RankData const& rank : list)
        {
            ZKURefCountedPtr<IZKPropertyMap> const map = with(newMap(), kHeartsPerStarToken, rank.heartsPerStar);
            with(map, kStarsToNextRankToken, rank.starsToNextRank);
            out->addProperty(kPropertyType_propertymap,
                             ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
        }
        ZKURefCountedPtr<IZKPropertyVector> const exhibits(new ZKPropertyVector);
        for (char const* exhibit : {"Pen", "Aviary"})
        {
            // The exhibit's entry holds its identifier and no ranks of its own. The ranks come
            // from the common "RankList" in the same file.
            ZKURefCountedPtr<IZKPropertyMap> const ladder = with(newMap(), kIdentifierToken, animalTestID(exhibit));
            exhibits->addProperty(kPropertyType_propertymap,
                                  ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, ladder));
        }
        add(u"Economy/ExhibitRanks.xml",
            with(with(newMap(), key("RankList"), out), key("SpecificRankData"), exhibits));
    }
    void tokenConstants(int heartDelta, int tokensPerDelta, int playsetCost, int familyCost)
    {
        // An award of at least heartDelta hearts brings tokensPerDelta tokens. The two unlock
        // costs are also the thresholds whose messages the tests listen for.
        ZKURefCountedPtr<IZKPropertyMap> const map = with(newMap(), key("HeartDeltaForTokenAward"), heartDelta);
        with(map, key("TokensAwardedOnHeartDelta"), tokensPerDelta);
        with(map, kPlaysetUnlockCostToken, playsetCost);
        with(map, kFamilyUnlockCostToken, familyCost);
        // A cost under a key of its own, so that an unlockable can refer to it by name. The
        // manager tests price their kiosk at these 4 tokens.
        with(map, key("AnimalTestCost"), 4);
        add(u"Economy/TokenConstants.pmp", map);
        // The constants are read here and not when the economy is built, so the map has to be
        // added first.
        mTokenConstants.initializeTokenConstants(mResources);
    }
    // The economy and the message log, on what the disc maps hold now.
    QXEconomyManager& economy()
    {
        // Building waits for the first call, so files added or erased before it take effect and
        // later changes do not. To start afresh, a test resets mEconomy and calls this again,
        // which also replaces the message log with an empty one.
        if (!mEconomy)
        {
            mEconomy = std::make_unique<QXEconomyManager>(
                QXEconomyManager::Services{mBus, mResources, mGameData, mTokenConstants, mReports, mErrors});
            mMessages = std::make_unique<EconomyTestMessages>(mBus);
        }
        return *mEconomy;
    }
    void activate(char const* exhibit)
    {
        mBus.dispatchMessage(ZKUIdentifierMessage(ZKAMsg::SettingActivated, animalTestID(exhibit)));
    }
    void earnHearts(int hearts)
    {
        // The award names no animal, so it counts for the current exhibit alone.
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::EarnedHearts, with(newMap(), kIntValueToken, hearts)));
    }
    // Needs an earlier call of economy(), since the log does not exist before that.
    std::vector<std::string> const& heard() const { return mMessages->heard; }

    EconomyTestReports mReports;
    std::unique_ptr<QXEconomyManager> mEconomy;
    std::unique_ptr<EconomyTestMessages> mMessages;

private:
    QXMessageRegistrationManager mRegistries;
};
