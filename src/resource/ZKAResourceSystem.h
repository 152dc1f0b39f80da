#pragma once
#include "core/file/ZKAFileSystemFactory.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"
#include "property/xml/ZKUPropertyMapLoaderMaster.h"
#include "property/xml/ZKUPropertyMapSaverMaster.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/ZKAPrecacher.h"
#include "resource/ZKAPrecacherMessageHandler.h"
#include "resource/ZKAResourceBundleFromDPackLoader.h"
#include "resource/ZKAResourceManager.h"
#include "resource/ZKAResourceSystemState.h"
#include "resource/ZKASKUManager.h"

#include <initializer_list>
#include <memory>

class IZKAMissingResourceLogger;
class IZKAUserSettings;
class IZKErrorHandler;
class IZKPropertyValueFromPrimitiveFactory;
class IZKPropertyValueToPrimitiveFactory;
class IZKResourceRegistrar;
class IZKUPropertyMapLoadSerializer;
class IZKUPropertyMapSaveSerializer;
class IZKUResourceEventListener;
class IZKUTimekeeper;
class ISALReportWriter;
template <class K, class V> class IZKMapper;

// The resource system: the file system, SKU folders, resource manager, package bundles and their
// precacher, and the property-map loaders and savers, built in that order. The registrar registers
// the resource types once all of them exist. The system layer must be set before construction.
class ZKAResourceSystem : public IZKAResourceSystem
{
public:
    // Work that needs the finished resource manager, run once after the types are registered.
    class IZKInitializersThatNeedAResourceManager
    {
    public:
        virtual ~IZKInitializersThatNeedAResourceManager() = default;
        virtual void initialize(IZKUResourceManager& manager) = 0;
    };
    using FromPrimitiveKeyMapper = IZKMapper<ZKPropertyKey, IZKPropertyValueFromPrimitiveFactory*>;
    using ToPrimitiveKeyMapper = IZKMapper<ZKPropertyKey, IZKPropertyValueToPrimitiveFactory*>;

    // Takes over the missing-resource logger, the binary loader and both key mappers. Null
    // initializers are skipped.
    ZKAResourceSystem(IZKAUserSettings const& settings, IZKUMessageHandler& bus,
                      IZKAMissingResourceLogger* missingLogger, IZKResourceRegistrar const& registrar,
                      ISALReportWriter& writer, IZKUResourceEventListener& listener,
                      ZKPropertyKeyToTypeMap const& keyTypes, IZKUTimekeeper const& timekeeper,
                      IZKUPropertyMapLoadSerializer* binaryLoader,
                      IZKUPropertyMapSaveSerializer const& binarySaver, FromPrimitiveKeyMapper* fromPrimitive,
                      ToPrimitiveKeyMapper* toPrimitive, IZKErrorHandler& errors,
                      std::initializer_list<IZKInitializersThatNeedAResourceManager*> initializers);
    // Writes the missing-resource report and unregisters before anything is taken down.
    ~ZKAResourceSystem() override;
    ZKAResourceSystem(ZKAResourceSystem const&) = delete;
    ZKAResourceSystem& operator=(ZKAResourceSystem const&) = delete;

    IZKUResourceManager& getResourceManager() override { return mResourceManager; }
    // The file system the resources are read through; the sound kit reads its banks through it too.
    IZKUFileSystem& getFileSystem() { return *mpFileSystem; }
    bool waitUntilPreGameResourcesAreLoaded() override;
    void unloadPreCachedResources() override { mPrecacher.unloadResources(); }
    bool update() override { return mPrecacher.update(); }
    bool saveMapAsXML(ZKURefCountedPtr<IZKPropertyMap> map, ZKUnicodeString const& fileName) override;
    bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file,
                 ZKPropertyMapSerializationType type) override;
    ZKURefCountedPtr<IZKPropertyMap> loadMap(IZKStreamReader& reader, eAllocBucket bucket) override;
    int getState() const override { return mState.getState(); }
    // The XML property loaders and savers, which the game's registrars fill.
    ZKUXMLPropertyLoaderManager& getXMLPropertyLoaderManager() { return mXMLLoaders; }
    // The loaders of raw data inside XML files, which the XML loaders hand such data to.
    ZKUBinaryPropertyLoaderManager& getBinaryPropertyLoaderManager() { return mBinaryLoaders; }
    ZKPropertyMapSaverXML& getPropertyMapSaverXML() { return mXMLSaver; }
    // Chooses the form a property-map file is read in, for loaders of resources stored as maps.
    ZKUPropertyMapLoaderMaster const& getPropertyMapLoaderMaster() const { return mLoaderMaster; }

private:
    struct FileSystemDestroyer
    {
        ZKAFileSystemFactory* factory;
        void operator()(IZKUFileSystem* fileSystem) const { factory->destroy(fileSystem); }
    };

    IZKUResourceEventListener& mListener;
    std::unique_ptr<IZKAMissingResourceLogger> mpMissingLogger;
    IZKResourceRegistrar const& mRegistrar;
    ISALReportWriter& mWriter;
    ZKAFileSystemFactory mFileSystemFactory;
    std::unique_ptr<IZKUFileSystem, FileSystemDestroyer> mpFileSystem;
    ZKASKUManager mSKUManager;
    ZKAResourceManager mResourceManager;
    ZKAResourceBundleFromDPackLoader mBundleLoader;
    ZKAResourceSystemState mState;
    ZKAPrecacher mPrecacher;
    ZKAPrecacherMessageHandler mPrecacherMessageHandler;
    ZKUBinaryPropertyLoaderManager mBinaryLoaders;
    ZKUXMLPropertyLoaderManager mXMLLoaders;
    ZKUPropertyMapLoaderMaster mLoaderMaster;
    ZKPropertyMapSaverXML mXMLSaver;
    ZKUPropertyMapSaverMaster mSaverMaster;
};
