/*
 * Keeps sound banks in the kit for as long as they are held here. A logical name is looked up in
 * the bank list to get a bank name, which with the file prefix becomes a resource name; loading
 * that resource runs the bank loader, which comes back to loadWWiseSoundBank for the kit call.
 * Releasing goes the other way: the hold is erased, the resource manager evicts unused banks, and
 * the resource's destructor calls unloadWWiseSoundBank. The bank list must be in place before
 * logical names can be resolved.
 */
#include "sound/kit/ZKWWiseSoundBankManager.h"

#include "console/OS.h"
#include "core/file/ZKUResourceType.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"
#include "sound/kit/ZKWWiseSoundBankResource.h"
#include "sound/kit/ZKWWiseSoundManager.h"
#include "soundkit/AkSoundEngine.h"

#include <string>

ZKWWiseSoundBankManager::ZKWWiseSoundBankManager(ZKWWiseSoundManager& soundManager,
                                                 IZKUResourceManager& resourceManager)
    : mSoundManager(soundManager), mResourceManager(resourceManager)
{
}

ZKWWiseSoundBankManager::~ZKWWiseSoundBankManager() = default;

bool ZKWWiseSoundBankManager::initSoundBankManager(ZKUnicodeString const& bankListName)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const list =
        bankListName.length() == 0 ? nullptr
                                   : mResourceManager.loadTypedConst<IZKPropertyMap>(
                                         ZKUResourceName(bankListName.c_str()), true, kResourceTypePMap);
    ZKURefCountedPtr<IZKPropertyVector> const pairs = list ? list->getPropertyVector(kSoundBanksToken, nullptr) : nullptr;
    BankData data;
    // An entry counts only as a pair of two non-empty tokens, logical name first. Others are
    // skipped, and a logical name listed twice keeps its last bank.
    for (unsigned long i = 0; pairs && i < pairs->size(); ++i)
    {
        ZKPropertyValue const* const value = (*pairs)[i];
        auto const* const pair = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyPair>>() : nullptr;
        if (pair == nullptr || !*pair || (*pair)->first() == nullptr || (*pair)->second() == nullptr)
        {
            continue;
        }
        auto const* const logical = (*pair)->first()->tryGet<ZKStringToken>();
        auto const* const bank = (*pair)->second()->tryGet<ZKStringToken>();
        if (logical != nullptr && bank != nullptr && !logical->empty() && !bank->empty())
        {
            data[*logical] = *bank;
        }
    }
    // A list without a usable pair leaves the earlier bank data as it was, since setBankData is
    // reached only with at least one.
    if (data.empty())
    {
        mSoundManager.report("Sound bank list has no banks: " + mSoundManager.narrow(bankListName));
        return false;
    }
    setBankData(data);
    return true;
}

void ZKWWiseSoundBankManager::setBankData(BankData const& data)
{
    if (&data != &mBankData)
    {
        mBankData = data;
    }
}

bool ZKWWiseSoundBankManager::loadSoundBanks(BankNames const& logicalNames)
{
    BankNames banks;
    bool allFound = true;
    for (ZKStringToken const& logical : logicalNames)
    {
        auto const found = mBankData.find(logical);
        if (found == mBankData.end())
        {
            mSoundManager.report("Sound bank " + std::string(logical.getStr().c_str()) + " is not in the bank list");
            allFound = false;
            continue;
        }
        banks.push_back(found->second);
    }
    // Loads what was found even if other names were unknown. A bank that then fails to load is
    // reported, but does not change the result.
    createSoundBankResources(banks);
    return allFound;
}

void ZKWWiseSoundBankManager::removeSoundBanks(BankNames const& logicalNames)
{
    for (ZKStringToken const& logical : logicalNames)
    {
        auto const found = mBankData.find(logical);
        if (found != mBankData.end())
        {
            destroySoundBankResource(found->second);
        }
    }
    // Erasing a hold only drops a reference. The bank leaves the kit when this eviction destroys
    // its resource, so it stays while somebody else holds it.
    mResourceManager.evictUnusedResourcesByType(kResourceTypeBnk);
}

void ZKWWiseSoundBankManager::removeAllSoundBanks()
{
    // The names come as a copy, so erasing from mHeldBanks does not disturb the list being walked.
    destroySoundBankResources(getLoadedSoundBankNames());
    mResourceManager.evictUnusedResourcesByType(kResourceTypeBnk);
}

ZKWWiseSoundBankManager::BankNames ZKWWiseSoundBankManager::getLoadedSoundBankNames() const
{
    BankNames names;
    for (auto const& [name, bank] : mHeldBanks)
    {
        names.push_back(name);
    }
    return names;
}

bool ZKWWiseSoundBankManager::createSoundBankResources(BankNames const& bankNames)
{
    for (ZKStringToken const& name : bankNames)
    {
        createSoundBankResource(name);
    }
    return true;
}

void ZKWWiseSoundBankManager::destroySoundBankResources(BankNames const& bankNames)
{
    for (ZKStringToken const& name : bankNames)
    {
        destroySoundBankResource(name);
    }
}

bool ZKWWiseSoundBankManager::createSoundBankResource(ZKStringToken const& bankName)
{
    // The key is the bank name without the prefix. Two logical names that lead to one bank
    // therefore share one hold, and removing either drops it.
    if (mHeldBanks.contains(bankName))
    {
        return true;
    }
    ZKUnicodeString resourceName(mSoundManager.getBankFilePrefix());
    for (char const* c = bankName.getStr().c_str(); *c != 0; ++c)
    {
        // The step through unsigned char turns a byte such as 0xE9 into 0x00E9; a signed char
        // would give 0xFFE9.
        resourceName.append(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    }
    ZKURefCountedConstPtr<ZKWWiseSoundBankResource> const bank =
        mResourceManager.loadTypedConst<ZKWWiseSoundBankResource>(ZKUResourceName(resourceName.c_str()), true,
                                                                  kResourceTypeBnk);
    if (!bank)
    {
        mSoundManager.report("Sound bank " + mSoundManager.narrow(resourceName) + " could not be loaded");
        return false;
    }
    mHeldBanks.emplace(bankName, bank);
    return true;
}

void ZKWWiseSoundBankManager::destroySoundBankResource(ZKStringToken const& bankName)
{
    mHeldBanks.erase(bankName);
}

bool ZKWWiseSoundBankManager::loadWWiseSoundBank(ZKUnicodeString const& fileName, unsigned long& bankId)
{
    if (mLogLoadTimes)
    {
        mLoadTimer.start(("Load time for sound bank: " + mSoundManager.narrow(fileName)).c_str(), true);
    }
    wchar_t wide[ZKWWiseSoundManager::kNameCapacity];
    ZKWWiseSoundManager::widen(fileName, wide);
    AkBankID id = 0;
    bool const loaded = AK::SoundEngine::LoadBank(wide, AK_DEFAULT_POOL_ID, id) == AK_Success;
    // Written after a failed load too, so callers must go by the return value and not by the id.
    bankId = id;
    if (mLogLoadTimes)
    {
        OSReport("%s", mLoadTimer.stop().c_str());
    }
    return loaded;
}

bool ZKWWiseSoundBankManager::unloadWWiseSoundBank(unsigned long& bankId)
{
    return AK::SoundEngine::UnloadBank(static_cast<AkBankID>(bankId)) == AK_Success;
}
