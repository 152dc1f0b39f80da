// Reads the bytes as an animated texture through the texture loader, on the console device. Every
// animated texture a frame names is these same bytes, so frames may nest and lead back to the file
// being read; every other frame name is a small palette file. The texture is then bound at times
// from its start to far past it.
#include "BytesFile.h"
#include "TPLFileWriter.h"
#include "core/memory/SALMemoryAllocator32BWii.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectTextureInfo.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKRTextureFactory.h"
#include "render/material/ZKRTextureLoader.h"
#include "support/NullResourceManager.h"

#include "console/OS.h"

#include <map>
#include <string>
#include <vector>

namespace
{
class Clock : public SALWii
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 0;
};

class Slot : public RALEffectTextureInfo
{
public:
    Slot() : RALEffectTextureInfo(RALEffectSemantic("texture0"), ZKUnicodeStringToken(), 0) {}
    void updateActiveState(IRALEffect&) override {}
    void setTexture(IRALTexture*) const override {}
};

class FuzzFiles : public NullResourceManager
{
public:
    FuzzFiles(ZKRTextureLoader& loader, ZKRTextureFactory& factory, std::vector<u8> const& palette)
        : mLoader(loader), mFactory(factory), mPalette(palette)
    {
    }
    // Cached by name, as the resource manager does, so that each name is read once.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        std::u16string const key(name.getStr().c_str(), name.getStr().length());
        if (useCache && cache.count(key) != 0)
        {
            return cache.at(key);
        }
        bool const animated = key.size() >= 5 && key.compare(key.size() - 5, 5, u".zkat") == 0;
        BytesFile file(animated ? data : mPalette.data(), animated ? size : mPalette.size());
        ZKURefCountedConstPtr<IZKUResource> loaded =
            mLoader.load(name, file, mFactory, *this, kAllocBucketGeneral);
        if (useCache && loaded)
        {
            cache[key] = loaded;
        }
        return loaded;
    }

    std::uint8_t const* data = nullptr;
    std::size_t size = 0;
    mutable std::map<std::u16string, ZKURefCountedConstPtr<IZKUResource>> cache;

private:
    ZKRTextureLoader& mLoader;
    ZKRTextureFactory& mFactory;
    std::vector<u8> const& mPalette;
};

// The system layer, the message types and the bus come first: the loader's placeholder texture
// listens on the bus from its construction.
bool install(SALWii& clock, ZKUMessageManager& bus)
{
    OSStandInSetReportHandler([](char const*) {});
    SAL::setInstance(&clock);
    RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    IZKUMessageHandler::setMessageManager(&bus);
    return true;
}

struct Environment
{
    Clock clock;
    ZKUMessageManager bus;
    bool installed = install(clock, bus);
    ZKUXMLPoolAllocator<64, 8, 8, 8, 64, 256> xml;
    RALDeviceWii device{nullptr};
    SALMemoryAllocator32BWii memory;
    ZKRTextureLoader loader{device, memory};
    ZKRTextureFactory factory{device};
    std::vector<u8> palette =
        TPLFileWriter::write(TexImage{4, 4, std::vector<u32>(16, 0xFF8040FFu)}, GX_TF_RGBA8);
    FuzzFiles files{loader, factory, palette};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new Environment();
    ZKUXMLAllocatorSingletonSetter const setter(&sEnvironment->xml);
    sEnvironment->clock.now = 0;
    sEnvironment->files.data = data;
    sEnvironment->files.size = size;
    ZKURefCountedConstPtr<IZKUResource> const loaded = sEnvironment->files.load(
        ZKUResourceName(u"textures/fuzz.zkat"), false, IZKRTexture::getStaticResourceType(), nullptr);
    auto const* const texture = dynamic_cast<IZKRTexture const*>(loaded.get());
    if (texture == nullptr)
    {
        sEnvironment->files.cache.clear();
        return 0;
    }
    Slot const slot;
    for (unsigned int now : {0u, 1u, 333u, 1000u, 65537u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        sEnvironment->clock.now = now;
        texture->bind(slot);
    }
    texture->getResourceSize();
    sEnvironment->files.cache.clear();
    return 0;
}
