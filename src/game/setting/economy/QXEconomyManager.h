#pragma once
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "game/setting/economy/IQXEconomyManager.h"
#include "game/setting/economy/QXExhibitEconomy.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKANewUnlockListener.h"
#include "logic/progress/ZKARankContainerManager.h"
#include "logic/progress/ZKASpendableUnlock.h"
#include "logic/progress/ZKAUnlockManager.h"

#include <memory>
#include <utility>
#include <vector>

class ISALReportWriter;
class IZKUResourceManager;
class QXAnimalGameData;
class ZKATokenConstants;
class ZKEntityHandle;
class ZKStringToken;

// The player's progress currency. Hearts go to the animal that earned them and to the economy of
// the exhibit being played, where they fill stars and ranks; a large enough award also earns
// tokens, which buy unlockables and animal families. Owns the unlock manager, the new-item markers
// and the token counter, and one economy per exhibit, made on first request. Saved with the zoo.
class QXEconomyManager final : public IQXEconomyManager, public ZKUListener, public IZKPropertyMapSerializable
{
public:
    static constexpr unsigned int kDefaultMaxHearts = 99999;
    static constexpr unsigned int kDefaultMaxTokens = 9999;
    // Saves older than this hold no economy.
    static constexpr unsigned int kFirstVersionWithEconomy = 9;
    static constexpr int kListenerPriority = 10;
    static constexpr char kTokenUnlockID[] = "TokenUnlock";

    struct Services
    {
        IZKUMessageHandler& bus;
        IZKUResourceManager& resources;
        QXAnimalGameData& animals;
        ZKATokenConstants const& tokenConstants;
        // Information lines: one per exhibit rank earned.
        ISALReportWriter& reports;
        IZKErrorHandler& errors;
    };

    explicit QXEconomyManager(Services const& services);
    ~QXEconomyManager() override;
    QXEconomyManager(QXEconomyManager const&) = delete;
    QXEconomyManager& operator=(QXEconomyManager const&) = delete;

    IQXRankView const* getEconomyForCurrentExhibit() override;
    IQXRankView const* getEconomyForExhibit(ZKIdentifier const& exhibit) override;
    void forEachEconomy(IZKConstUnaryFunction<IQXRankView>& function) const override;
    // Every unlockable and every animal family.
    void unlockAll() override;
    unsigned int getTokenUnlocksAvailable() const override { return mTokens.getCurrent(); }

    // Free, and true, for what is already unlocked; false, and nothing spent, with too few tokens.
    bool unlockWithTokens(ZKIdentifier const& id);
    // As unlockWithTokens, and what the unlockable's requirement opens is opened too.
    bool unlockWithTokensAndFillRequirement(ZKIdentifier const& id);
    bool unlockAnimalFamily(ZKStringToken const& family, bool useTokens) override;

    ZKAUnlockManager& getUnlockManager() { return mUnlocks; }
    ZKAUnlockManager const& getUnlockManager() const { return mUnlocks; }
    ZKANewManager& getNewManager() { return mNewItems; }
    ZKIdentifier const& getCurrentExhibit() const { return mCurrentExhibit; }
    bool isInChallenge() const { return mInChallenge; }

    // add, cut so that current does not pass max; 0 once current is at max.
    static unsigned int calculateValueToAdd(unsigned int current, unsigned int add, unsigned int max);

    void processMessage(ZKUMessage const& message) override;
    // Every exhibit economy goes first; below version 9 the rest restarts too.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    using Economies = std::vector<std::pair<ZKIdentifier, std::unique_ptr<QXExhibitEconomy>>>;

    QXExhibitEconomy& getEconomyForExhibitNonConst(ZKIdentifier const& exhibit);
    void earnHearts(ZKUMessage const& message);
    void addAnimalHearts(ZKEntityHandle handle, unsigned int hearts);
    void earnTokens(unsigned int tokens);
    void sendPlainMessage(unsigned int type);
    void writeRankLines();

    Economies mEconomies;
    ZKURefCountedConstPtr<IZKPropertyMap> mRankData;
    ZKARankContainerManager mRanks;
    ZKAUnlockManager mUnlocks;
    ZKANewManager mNewItems;
    ZKANewUnlockListener mNewUnlocks;
    ZKASpendableUnlock mTokens;
    IZKUResourceManager& mResources;
    QXAnimalGameData& mAnimals;
    ZKATokenConstants const& mTokenConstants;
    ISALReportWriter& mReports;
    IZKErrorHandler& mErrors;
    ZKIdentifier mCurrentExhibit;
    bool mInChallenge = false;
    // Ranks announced during the award being handled, written once it is done.
    std::vector<unsigned int> mRanksEarned;
};
