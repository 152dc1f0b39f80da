// Reads the bytes as a material file under the loader. Every effect it names is one laid out with
// alpha blending, sort priority, a vector, a matrix and a word, and two texture slots; every
// material file it names (sub-materials, mode materials) is the same bytes again, so files that
// name themselves are met; no texture loads, so the missing texture fills the slots. What loads is
// then used through the material interface.
#include "BytesFile.h"

#include "core/file/ZKUMemSeeker.h"
#include "core/math/ZKDefaultErrorHandler.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUpdateablesSet.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "render/FakeRALDevice.h"
#include "render/material/FakeRALEffect.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterial.h"
#include "render/material/ZKRMaterialFactory.h"
#include "render/material/ZKRMaterialLoader.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "render/material/ZKRMaterialTranslator.h"
#include "support/NullResourceManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// One resource manager answers each request that loading a material makes, and the same manager
// serves the first load and the nested ones. A request for a material parses the shared bytes with
// the material loader, which gets this manager back for whatever the file names in turn. Effects
// and translators are made on the spot from the name alone, and other types give null. The entry
// point builds the loader and factory first, fills in the bytes, loads one material and calls
// through its interface.
class FuzzResources : public NullResourceManager
{
public:
    FuzzResources(FakeRALDevice& device, ZKRMaterialLoader const& loader, ZKRMaterialFactory& factory)
        : mDevice(device), mLoader(loader), mFactory(factory)
    {
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        if (type == kResourceTypeMatT)
        {
            return new ZKRMaterialTranslator(name);
        }
        if (type == kResourceTypeFx)
        {
            return effect(name);
        }
        if (type != kResourceTypeMat)
        {
            return nullptr;
        }
        // Each call makes its own file over the shared bytes, so a nested load reads from the
        // start and doesn't disturb the position of the load that asked for it.
        BytesFile file(bytes.data(), bytes.size());
        return mLoader.load(name, file, mFactory, *this, kAllocBucketGeneral);
    }

    std::vector<std::uint8_t> bytes;

private:
    ZKURefCountedConstPtr<IZKUResource> effect(ZKUResourceName const& name) const
    {
        auto* const ral = new FakeRALEffect(mLog);
        ral->param("AlphaBlendEnable", 4).param("SortPriority", 4).param("Vector", 16).param("Matrix", 64);
        ral->param("Word", 4).texture("texture0", u"textures/missing").texture("texture1");
        // The device has to hold the laid-out effect before init runs, because init gets only the
        // device and an empty file and so has no other source for the parameters.
        mDevice.effect = ral;
        ZKURefCountedPtr<ZKREffect> made(new ZKREffect(name));
        ZKUMemSeeker file(nullptr, 0);
        made->init(mDevice, file, eFXQuality{2}, *this);
        return made;
    }

    FakeRALDevice& mDevice;
    ZKRMaterialLoader const& mLoader;
    ZKRMaterialFactory& mFactory;
    // Mutable because effect() is const yet hands the log to each fake effect it makes. The
    // effects share this one log.
    mutable std::vector<std::string> mLog;
};

// A material without sub-materials skips the loop, but the calls on the material itself still run.
// The results are dropped, as only the calls matter.
void use(IZKRMaterial& material)
{
    for (unsigned int i = 0; i < material.getNumSubMaterials(); ++i)
    {
        IZKRMaterial& sub = *material.getSubMaterial(i);
        sub.getSortPriority();
        for (unsigned int slot = 0; slot < sub.numTextures(); ++slot)
        {
            sub.getTexture(slot);
        }
    }
    material.getSortByDistance();
    material.hasAlpha();
    material.clone();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // The allocator and the bus are made once and kept for later runs, while everything that
    // depends on the input is made anew in the block below.
    static auto* const sAllocator = new ZKUXMLPoolAllocator<64, 8, 2, 8, 64, 128>();
    static auto* const sBus = new ZKUMessageManager();
    IZKUMessageHandler::setMessageManager(sBus);
    ZKUXMLAllocatorSingletonSetter const setter(sAllocator);
    {
        // The order of these locals matters: the resource manager keeps references to the device,
        // loader and factory, so it's declared after them and destroyed before them. The loaded
        // material comes last and is released first.
        FakeRALDevice device;
        ZKTimeProvider clock;
        ZKUTimekeeper time(clock, 0);
        ZKUpdateablesSet updateables;
        ZKRMaterialModeManager modes;
        ZKDefaultErrorHandler errors;
        ZKRMaterialLoader loader(modes, device.getStringToEnumConverter(), device, errors);
        ZKRMaterialFactory factory(time, updateables);
        FuzzResources resources(device, loader, factory);
        resources.bytes.assign(data, data + size);
        // The first load goes through the manager rather than straight to the loader, so the outer
        // file takes the same path as the files it names.
        ZKURefCountedConstPtr<IZKUResource> const loaded =
            resources.load(ZKUResourceName(u"materials/fuzz.zkmat"), true, kResourceTypeMat, nullptr);
        // The cast gives null both when nothing loaded and when the resource isn't a material. The
        // const is cast away because use() takes a material it may change.
        if (auto* const material = const_cast<IZKRMaterial*>(dynamic_cast<IZKRMaterial const*>(loaded.get())))
        {
            use(*material);
        }
    }
    // Cleared only after the block has ended, so the bus is still set while the material and its
    // helpers are destroyed.
    IZKUMessageHandler::setMessageManager(nullptr);
    return 0;
}
