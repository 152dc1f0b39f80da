/*
 * Turns a request for a bank into a resource: the bank manager has the kit load the file, and the
 * id it gets goes into a ZKWWiseSoundBankResource, whose destruction later unloads the bank.
 */
#include "sound/kit/ZKWWiseSoundBankLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "sound/kit/ZKWWiseSoundBankManager.h"
#include "sound/kit/ZKWWiseSoundBankResource.h"

#include <string_view>

ZKWWiseSoundBankLoader::ZKWWiseSoundBankLoader(ZKWWiseSoundBankManager* bankManager)
    : ZKUResourceLoader(kAllocBucket), mpBankManager(bankManager)
{
    addSupportedExtension(ZKUnicodeString(u"bnk"));
}

ZKURefCountedConstPtr<IZKUResource> ZKWWiseSoundBankLoader::load(ZKUResourceName const& name,
                                                                 ZKUnicodeString const& fileName,
                                                                 IZKUFileSystem&, IZKUResourceFactory&,
                                                                 IZKUResourceManager const&,
                                                                 IZKUFileSystemDrive*) const
{
    unsigned long bankId = 0;
    // A null manager and a failed load both give a null resource, so that no object exists which
    // would later unload a bank that never loaded.
    if (mpBankManager == nullptr || !mpBankManager->loadWWiseSoundBank(fileName, bankId))
    {
        return nullptr;
    }
    // Case matters: only the kit's own init bank stays loaded.
    bool const isInit = std::u16string_view(fileName.c_str(), fileName.length()).find(u"init.bnk") !=
                        std::u16string_view::npos;
    return ZKURefCountedConstPtr<IZKUResource>(
        new (kAllocBucket) ZKWWiseSoundBankResource(name, bankId, mpBankManager, isInit));
}
