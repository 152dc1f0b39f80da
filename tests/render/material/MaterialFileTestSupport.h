/*
 * Turns a string of material text into a loaded material by running the material loader over it.
 * The text is filed by name in MaterialFileResources, whose load() passes itself on to the loader,
 * so that whatever the material refers to is asked of the same load() and lands in the request
 * list. Tests fill the effects, textures and files maps before loading; a name that was not filed
 * comes back null.
 */
#pragma once
// Material files read by the material loader from memory, on a started renderer over the recording
// device: effects laid out by the test, an empty translator (every parameter passes through),
// named textures, and other material files, all served by a resource manager that notes what it
// was asked for and caches nothing.
#include "FakeRALEffect.h"
#include "core/file/ZKUMemSeeker.h"
#include "core/xml/XMLTestSupport.h"
#include "render/StartedRendererTest.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKRMaterial.h"
#include "render/material/ZKRMaterialFactory.h"
#include "render/material/ZKRMaterialLoader.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "render/material/ZKRMaterialTranslator.h"
#include "render/material/ZKRMultiMaterial.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// A texture known only by its name.
class NamedTexture : public IZKRTexture
{
public:
    explicit NamedTexture(char16_t const* name) : IZKRTexture(ZKUResourceName(name)) {}
    void bind(RALEffectTextureInfo const& slot) const override { slot.setTexture(nullptr); }
};

class MaterialFileResources : public NullResourceManager
{
public:
    struct Request
    {
        ZKUResourceType type;
        std::u16string name;
    };
    using EffectMaker = std::function<FakeRALEffect*(std::vector<std::string>& log)>;

    MaterialFileResources(FakeRALDevice& device, ZKRMaterialLoader& loader, ZKRMaterialFactory& factory)
        : mDevice(device), mLoader(loader), mFactory(factory)
    {
    }

    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        std::u16string const path(name.getStr().c_str());
        // Noted before the lookup, so a request that ends in null is on the list too.
        requests.push_back({type, path});
        if (type == kResourceTypeMatT)
        {
            return new ZKRMaterialTranslator(name);
        }
        if (type == kResourceTypeFx && effects.contains(path))
        {
            return makeEffect(name, effects.at(path));
        }
        if (type == IZKRTexture::getStaticResourceType() && textures.contains(path))
        {
            return textures.at(path);
        }
        if (type == kResourceTypeMat && files.contains(path))
        {
            MemoryFile file(files.at(path));
            // A material that names another material comes back into this function through *this,
            // so the inner request is noted after the outer one.
            return mLoader.load(name, file, mFactory, *this, kAllocBucketGeneral);
        }
        return nullptr;
    }
    // The names asked for as that type, in order.
    std::vector<std::u16string> requested(ZKUResourceType type) const
    {
        std::vector<std::u16string> names;
        for (Request const& request : requests)
        {
            if (request.type == type)
            {
                names.push_back(request.name);
            }
        }
        return names;
    }
    // The map keeps a reference, so each request for the name gets the same object.
    void addTexture(char16_t const* name) { textures[name] = new NamedTexture(name); }

    std::map<std::u16string, EffectMaker> effects;
    std::map<std::u16string, ZKURefCountedConstPtr<IZKUResource>> textures;
    std::map<std::u16string, std::string> files;
    mutable std::vector<Request> requests;
    mutable std::vector<std::string> log;

private:
    ZKURefCountedConstPtr<IZKUResource> makeEffect(ZKUResourceName const& name,
                                                   EffectMaker const& maker) const
    {
        ZKURefCountedPtr<ZKREffect> effect(new ZKREffect(name));
        // The device must hold the laid-out effect before init() runs, as the file below is empty
        // and the layout comes from the maker alone.
        mDevice.effect = maker(log);
        ZKUMemSeeker file(nullptr, 0);
        effect->init(mDevice, file, eFXQuality{2}, *this);
        return effect;
    }

    FakeRALDevice& mDevice;
    ZKRMaterialLoader& mLoader;
    ZKRMaterialFactory& mFactory;
};

class MaterialFileTest : public StartedRendererTest
{
protected:
    // The member initialisers below dereference mpDevice before this body runs, so the base class
    // must already have made the device.
    MaterialFileTest() { start(); }

    // The material the file text loads as, under that name.
    ZKURefCountedPtr<IZKRMaterial> load(char16_t const* name, std::string const& text)
    {
        // Filing a second text under a name replaces the first, and with no cache the next load
        // reads the new one.
        mResources.files[name] = text;
        ZKURefCountedConstPtr<IZKUResource> const loaded =
            mResources.load(ZKUResourceName(name), true, kResourceTypeMat, nullptr);
        // The cast gives null both for a failed load and for a resource that is no material.
        return const_cast<IZKRMaterial*>(dynamic_cast<IZKRMaterial const*>(loaded.get()));
    }
    ZKURefCountedPtr<ZKRMaterial> loadPlain(std::string const& text)
    {
        ZKURefCountedPtr<IZKRMaterial> const material = load(u"materials/test.zkmat", text);
        // Null as well when the text loads as a material of another class.
        return dynamic_cast<ZKRMaterial*>(material.get());
    }

    ZKUpdateablesSet mUpdateables;
    ZKRMaterialModeManager mModes;
    RecordingErrorHandler mErrors;
    ZKRMaterialLoader mLoader{mModes, mpDevice->getStringToEnumConverter(), *mpDevice, mErrors};
    ZKRMaterialFactory mFactory{mTime, mUpdateables};
    // Declared last because it keeps references to the loader and the factory, and so is destroyed
    // before them.
    MaterialFileResources mResources{*mpDevice, mLoader, mFactory};
};
