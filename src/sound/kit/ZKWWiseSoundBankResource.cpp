/*
 * Ties a bank's stay in the kit to the life of a resource: the destructor unloads it by id, unless
 * it is the init bank or has no manager.
 */
#include "sound/kit/ZKWWiseSoundBankResource.h"

#include "sound/kit/ZKWWiseSoundBankManager.h"

ZKWWiseSoundBankResource::ZKWWiseSoundBankResource(ZKUResourceName const& name, unsigned long bankId,
                                                   ZKWWiseSoundBankManager* manager, bool isInitBank)
    : ZKUResource(name, kResourceTypeBnk), mpBankManager(manager), mBankID(bankId), mIsInitBank(isInitBank)
{
}

ZKWWiseSoundBankResource::~ZKWWiseSoundBankResource()
{
    if (mpBankManager != nullptr && !mIsInitBank)
    {
        mpBankManager->unloadWWiseSoundBank(mBankID);
    }
}
