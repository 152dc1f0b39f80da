#pragma once
#include "core/file/ZKUResource.h"
#include "core/file/ZKUResourceType.h"

class ZKWWiseSoundBankManager;

// A bank loaded in the kit, as a resource of type "bnk": destroying it unloads the bank, except the
// kit's init bank, which stays loaded for the kit's life.
class ZKWWiseSoundBankResource : public ZKUResource
{
public:
    explicit ZKWWiseSoundBankResource(ZKUResourceName const& name) : ZKUResource(name, kResourceTypeBnk) {}
    ZKWWiseSoundBankResource(ZKUResourceName const& name, unsigned long bankId, ZKWWiseSoundBankManager* manager,
                             bool isInitBank);
    ~ZKWWiseSoundBankResource() override;
    ZKWWiseSoundBankResource(ZKWWiseSoundBankResource const&) = delete;
    ZKWWiseSoundBankResource& operator=(ZKWWiseSoundBankResource const&) = delete;

    unsigned long getBankID() const { return mBankID; }
    bool isInitBank() const { return mIsInitBank; }

private:
    ZKWWiseSoundBankManager* mpBankManager = nullptr;
    unsigned long mBankID = 0;
    bool mIsInitBank = false;
};
