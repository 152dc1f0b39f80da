#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "sound/IZKSoundManager.h"
#include "sound/ZKSoundTimer.h"

#include <map>

class IZKUResourceManager;
class ZKUnicodeString;
class ZKWWiseSoundBankResource;
class ZKWWiseSoundManager;

// The banks the kit sound manager holds: the bank list's logical names, the banks held once each as
// resources of type "bnk" (so that a bank several parts ask for loads once and unloads when nobody
// holds it), and the crucial banks loaded at start-up.
class ZKWWiseSoundBankManager
{
public:
    using BankNames = IZKSoundManager::BankNames;
    using BankData = std::map<ZKStringToken, ZKStringToken, std::less<>,
                              ZKAllocator<std::pair<ZKStringToken const, ZKStringToken>, kAllocBucketGeneral>>;

    ZKWWiseSoundBankManager(ZKWWiseSoundManager& soundManager, IZKUResourceManager& resourceManager);
    ~ZKWWiseSoundBankManager();
    ZKWWiseSoundBankManager(ZKWWiseSoundBankManager const&) = delete;
    ZKWWiseSoundBankManager& operator=(ZKWWiseSoundBankManager const&) = delete;

    // Reads the bank list file; false, with a report naming it, when it holds no usable pair.
    bool initSoundBankManager(ZKUnicodeString const& bankListName);
    void setBankData(BankData const& data);
    // True only when every logical name is in the bank list; the known ones load either way.
    bool loadSoundBanks(BankNames const& logicalNames);
    // Always true: start-up goes on without a crucial bank that is missing (it is reported).
    bool loadAllCrucialSoundBanks() { return createSoundBankResources(mCrucialBanks); }
    void removeSoundBanks(BankNames const& logicalNames);
    void removeAllSoundBanks();
    BankNames getLoadedSoundBankNames() const;
    bool createSoundBankResources(BankNames const& bankNames);
    void destroySoundBankResources(BankNames const& bankNames);
    bool createSoundBankResource(ZKStringToken const& bankName);
    void destroySoundBankResource(ZKStringToken const& bankName);
    bool loadWWiseSoundBank(ZKUnicodeString const& fileName, unsigned long& bankId);
    bool unloadWWiseSoundBank(unsigned long& bankId);

    void setCrucialBanks(BankNames const& banks) { mCrucialBanks = banks; }
    BankNames const& getCrucialBanks() const { return mCrucialBanks; }
    void setLogLoadTimes(bool log) { mLogLoadTimes = log; }
    BankData const& getBankData() const { return mBankData; }

private:
    using HeldBanks = std::map<ZKStringToken, ZKURefCountedConstPtr<ZKWWiseSoundBankResource>, std::less<>,
                               ZKAllocator<std::pair<ZKStringToken const,
                                                     ZKURefCountedConstPtr<ZKWWiseSoundBankResource>>,
                                           kAllocBucketGeneral>>;

    ZKWWiseSoundManager& mSoundManager;
    BankData mBankData;
    HeldBanks mHeldBanks;
    ZKSoundTimer mLoadTimer;
    BankNames mCrucialBanks;
    IZKUResourceManager& mResourceManager;
    bool mLogLoadTimes = false;
};
