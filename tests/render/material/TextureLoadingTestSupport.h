/*
 * Loads textures from bytes filed by name, through the texture loader and a cache. addFile() files
 * the bytes, load() asks the manager for them, and boundBy() shows which device texture results.
 * The fixture sets the clock and the message bus before it makes the loader, the factory and the
 * manager, and takes the manager down while the bus is still set.
 */
#pragma once
// Textures loaded as the game loads them, on the console device: a resource manager over named
// in-memory files that runs the texture loader (caching what it loads), the message bus the
// textures listen on for device loss, and a system clock the test sets.
#include "FakeRALEffect.h"
#include "core/memory/SALMemoryAllocator32BWii.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "core/xml/XMLTestSupport.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKRTextureFactory.h"
#include "render/material/ZKRTextureLoader.h"
#include "support/NullResourceManager.h"

#include "platform/console/GXDrawing.h"

#include <map>
#include <memory>
#include <string>

// Time stands still at 1000 until a test changes the value.
class ManualClockSal : public SALWii
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 1000;
};

class InMemoryTextureManager : public NullResourceManager
{
public:
    explicit InMemoryTextureManager(ZKRTextureLoader& loader, ZKRTextureFactory& factory)
        : mLoader(loader), mFactory(factory)
    {
    }

    // Files and cached textures are found by name alone; the type is ignored. Without useCache the
    // cache is neither read nor filled.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        std::u16string const key(name.getStr().c_str(), name.getStr().length());
        if (useCache && cache.count(key) != 0)
        {
            return cache.at(key);
        }
        auto const file = files.find(key);
        if (file == files.end())
        {
            return nullptr;
        }
        // Counts runs of the loader, failed ones included, but not cache hits or names without a
        // file.
        ++loads;
        MemoryFile bytes(file->second);
        ZKURefCountedConstPtr<IZKUResource> loaded =
            mLoader.load(name, bytes, mFactory, *this, static_cast<eAllocBucket>(41));
        // A failed load is not remembered, so the next request tries again.
        if (useCache && loaded)
        {
            cache[key] = loaded;
        }
        return loaded;
    }

    std::map<std::u16string, std::string> files;
    // Holds a reference to each texture, which keeps it alive after the test has dropped its own.
    mutable std::map<std::u16string, ZKURefCountedConstPtr<IZKUResource>> cache;
    mutable int loads = 0;

private:
    ZKRTextureLoader& mLoader;
    ZKRTextureFactory& mFactory;
};

class TextureLoadingTest : public MessageTest
{
protected:
    TextureLoadingTest()
    {
        GXStandInReset();
        SAL::setInstance(&mClock);
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        IZKUMessageHandler::setMessageManager(&mBus);
        mpLoader = std::make_unique<ZKRTextureLoader>(mDevice, mFileMemory);
        mpFactory = std::make_unique<ZKRTextureFactory>(mDevice);
        mpManager = std::make_unique<InMemoryTextureManager>(*mpLoader, *mpFactory);
    }
    ~TextureLoadingTest() override
    {
        // The manager goes first: its cache may hold the last references to textures, which listen
        // on the bus, and it refers to the loader.
        mpManager.reset();
        mpLoader.reset();
        IZKUMessageHandler::setMessageManager(nullptr);
    }

    // A palette file of one opaque image of that colour.
    static std::string tpl(u32 colour, u32 side = 8)
    {
        std::vector<u8> const bytes =
            gxtest::makeTpl(GX_TF_RGBA8, side, side, std::vector<u32>(side * side, colour));
        // Built from a range because the bytes may contain zeros, which would end a plain C
        // string.
        return std::string(bytes.begin(), bytes.end());
    }
    // New bytes under a name already cached are not seen by load() until the cache entry is
    // removed.
    void addFile(char16_t const* name, std::string const& bytes) { mpManager->files[name] = bytes; }
    ZKURefCountedPtr<IZKRTexture> load(char16_t const* name) const
    {
        return mpManager->loadTyped<IZKRTexture>(ZKUResourceName(name), true,
                                                 IZKRTexture::getStaticResourceType());
    }
    // What binding the texture puts into a slot.
    static IRALTexture* boundBy(IZKRTexture const& texture)
    {
        // The slot lives only for this call; the pointer returned still belongs to the texture.
        FakeTextureInfo slot("texture0", 0);
        texture.bind(slot);
        return slot.bound;
    }

    ManualClockSal mClock;
    ZKUMessageManager mBus;
    RALDeviceWii mDevice{nullptr};
    SALMemoryAllocator32BWii mFileMemory;
    std::unique_ptr<ZKRTextureLoader> mpLoader;
    std::unique_ptr<ZKRTextureFactory> mpFactory;
    std::unique_ptr<InMemoryTextureManager> mpManager;
};
