#pragma once
// Shared pieces of the XML property-file tests: a fixture with the loader registry, map loader and
// map saver of every plain type over fakes of the resource manager, file system and setting manager.
#include "core/file/IZKUFileSystem.h"
#include "core/file/ZKUResource.h"
#include "core/file/ZKUXMLResource.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUSafeHandled.h"
#include "core/message/ZKUIMessageTypeIDFinder.h"
#include "core/message/ZKUMessageManager.h"
#include "entity/SettingFakes.h"
#include "property/PropertyMapTestSupport.h"
#include "property/cache/IZKArchetypeExpander.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "render/material/IZKRTexture.h"
#include "render/material/IZKRTextureFactory.h"
#include "resource/IZKUResourceManager.h"
#include "support/NullResourceManager.h"

#include "core/xml/XMLTestSupport.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class PassThroughArchetypeExpander : public IZKArchetypeExpander
{
public:
    IZKPropertyMap* expandArchetypes(IZKPropertyMap* map, ZKUResourceName const&) override { return map; }
};

// A texture with texels of its own in the device's RGBA format: 4 bytes per texel, rows one after
// another.
class FakeTexture : public IZKRTexture
{
public:
    explicit FakeTexture(ZKUResourceName const& name, unsigned int width = 0, unsigned int height = 0,
                         eRALSurfaceFormat format = kRALSurfaceFormat_RGBA8)
        : IZKRTexture(name), texels(std::size_t{width} * height * 4), mName(name)
    {
        mInfo.width = width;
        mInfo.height = height;
        mInfo.surfaceFormat = format;
    }
    ZKUResourceName const& getResourceName() const override { return mName; }
    ZKUResourceType getResourceType() const override { return getStaticResourceType(); }
    unsigned int getResourceSize() const override { return 0; }
    unsigned char* lock(unsigned int& pitch, unsigned int, eRALCubemapFace) override
    {
        pitch = mInfo.width * 4;
        return lockFails ? nullptr : texels.data();
    }
    void unlock() override {}
    RALTextureInfo const& getRalInfo() const override { return mInfo; }
    IRALTexture* getRALTexture() override { return nullptr; }
    void bind(RALEffectTextureInfo const&) const override {}
    bool copyTexelsFromBitmap(unsigned char* out, unsigned char const* bitmap,
                              unsigned int pitch) const override
    {
        for (unsigned int y = 0; y < mInfo.height; ++y)
        {
            for (unsigned int x = 0; x < mInfo.width; ++x)
            {
                unsigned char* const texel = out + y * pitch + x * 4;
                std::copy_n(bitmap + (y * mInfo.width + x) * 3, 3, texel);
                texel[3] = 255;
            }
        }
        return true;
    }
    void getColorValueForPixel(unsigned char const* in, unsigned int pitch, unsigned int x, unsigned int y,
                               ZKUColor& colour) const override
    {
        if (!colours.empty())
        {
            colour = colours[y * mInfo.width + x];
            return;
        }
        unsigned char const* const texel = in + y * pitch + x * 4;
        colour = ZKUColor(texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, texel[3] / 255.0f);
    }

    std::vector<unsigned char> texels;
    // When given, what the texel reader answers instead of the texels' own colours.
    std::vector<ZKUColor> colours;
    bool lockFails = false;

private:
    ZKUResourceName mName;
    RALTextureInfo mInfo;
};

// Makes fake textures of up to 64 x 64 texels.
class FakeTextureFactory : public IZKRTextureFactory
{
public:
    ZKURefCountedPtr<IZKRTexture> create(unsigned int width, unsigned int height, unsigned int,
                                         eRALSurfaceFormat format, bool, bool) const override
    {
        if (width > 64 || height > 64)
        {
            return nullptr;
        }
        return new FakeTexture(ZKUResourceName(u""), width, height, format);
    }
};

// Serves XML files from texts and textures from a list of names, both through a cache; names get
// ".xml" when they have no extension, and names starting with "bad" have no file name.
class FakeResources : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        std::u16string const key(name.getStr().c_str());
        auto const cached = cache.find(key);
        if (cached != cache.end())
        {
            return cached->second;
        }
        ZKURefCountedConstPtr<IZKUResource> loaded;
        if (type == kResourceTypeXml && xmlFiles.contains(key))
        {
            auto* const resource = new ZKUXMLResource(name);
            MemoryFile file(xmlFiles.at(key));
            resource->read(file);
            loaded = resource;
        }
        else if (type == kResourceTypeTexture && textures.contains(key))
        {
            loaded = new FakeTexture(name);
        }
        if (loaded)
        {
            cache[key] = loaded;
        }
        return loaded;
    }
    bool getFilename(ZKUnicodeString& path, ZKUResourceName const& name, ZKUResourceType) const override
    {
        std::u16string const text(name.getStr().c_str());
        if (text.starts_with(u"bad"))
        {
            return false;
        }
        path = name.getStr();
        if (text.find(u'.') == std::u16string::npos)
        {
            path.append(u".xml");
        }
        return true;
    }

    std::map<std::u16string, std::string> xmlFiles;
    std::set<std::u16string> textures;
    mutable std::map<std::u16string, ZKURefCountedConstPtr<IZKUResource>> cache;
};

// Files created for writing are kept by name; names starting with "locked" cannot be opened.
class FakeFileSystem : public IZKUFileSystem
{
public:
    IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode,
                                  ZKUFileMode::eOpenMode, eAllocBucket) override
    {
        std::u16string const key(name.c_str());
        auto& file = files[key];
        file = std::make_unique<MemoryFile>();
        file->valid = !key.starts_with(u"locked");
        return file.get();
    }
    void closeFile(IZKUSynchronousFile*) override { ++closed; }
    bool fileExists(ZKUnicodeString const&) override { return false; }
    IZKUSynchronousFile* createFile(ZKUnicodeString const&, ZKUFileMode::eOpenMode, eAllocBucket) override
    {
        return nullptr;
    }
    void mountDrive(IZKUFileSystemDrive*) override {}
    void mountDriveLowestPriority(IZKUFileSystemDrive*) override {}
    void dismountDrive(IZKUFileSystemDrive*) override {}
    bool fileExistsWithPermutations(ZKUnicodeString&, IFilenamePermutations&, eDriveFilter) override
    {
        return false;
    }

    std::map<std::u16string, std::unique_ptr<MemoryFile>> files;
    int closed = 0;
};

// Message types "Ping" = 7 and "Pong" = 8.
class FakeMessageTypes : public ZKUIMessageTypeIDFinder
{
public:
    unsigned int findTypeId(ZKStringToken const& name) const override
    {
        return name.getStr() == "Ping" ? 7 : name.getStr() == "Pong" ? 8 : 0;
    }
    ZKStringToken const& findNameById(unsigned int id) const override
    {
        static ZKStringToken const sPing("Ping");
        static ZKStringToken const sPong("Pong");
        return id == 7 ? sPing : id == 8 ? sPong : ZKStringToken::sEmptyString;
    }
};

// Every plain type's loader and saver registered, and the map loader and saver for "propertymap".
class PropertyXMLTest : public PropertyMapTest
{
protected:
    PropertyXMLTest();
    ~PropertyXMLTest() override;

    // Declares key as type for the saver.
    ZKPropertyKey declare(char const* key, ZKPropertyType type)
    {
        ZKPropertyKey const declared{ZKStringToken(key)};
        mKeyTypes[declared] = type;
        return declared;
    }
    // The map of a map file's text, loaded through the file-level serializer; null when none.
    ZKURefCountedPtr<IZKPropertyMap> loadText(std::string const& text);
    // The map file of map, through the file-level serializer.
    std::string saveText(ZKURefCountedPtr<IZKPropertyMap> const& map);
    static std::string toString(ZKUXMLNode const& node)
    {
        ZKString out;
        node.writeToString(out, 0);
        return out.c_str();
    }

    SALWii mSal;
    std::unique_ptr<TestXMLAllocator> mXMLAllocator;
    ZKUXMLAllocatorSingletonSetter mXMLSetter;
    RecordingErrorHandler mErrors;
    ZKPropertyKeyToTypeMap mKeyTypes;
    FakeResources mResources;
    FakeFileSystem mFileSystem;
    FakeSettingManager mSettings;
    FakeMessageTypes mMessageTypes;
    ZKPropertyMapFactory mMapFactory;
    ZKUBinaryPropertyLoaderManager mBinaryLoaders;
    ZKUXMLPropertyLoaderManager mLoaders;
    ZKPropertyMapLoaderXML* mpMapLoader;
    ZKPropertyMapSaverXML mSaver;
};
