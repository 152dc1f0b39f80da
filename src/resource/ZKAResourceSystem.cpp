/*
 * Builds the resource system as a chain of members, registers the resource types, runs the
 * initializers, and then serves loading, saving and precaching by passing calls on to those
 * members. Members are handed references to ones declared before them, so the declaration order in
 * the class is part of the design: it sets the order of construction and, reversed, of
 * destruction. Maps are written through the saver master and read through whichever loader the
 * loader master picks for the stream.
 */
#include "resource/ZKAResourceSystem.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/platform/ISALReportWriter.h"
#include "core/platform/SAL.h"
#include "property/binary/IZKUPropertyMapLoadSerializer.h"
#include "property/convert/ZKComplexPropertyMapFromPrimitivePropertyMapFactory.h"
#include "property/convert/ZKPrimitivePropertyMapFromComplexPropertyMapFactory.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKAMissingResourceLogger.h"
#include "resource/IZKAUserSettings.h"
#include "resource/IZKResourceRegistrar.h"
#include "resource/IZKStreamReader.h"
#include "resource/IZKUResourceEventListener.h"

namespace
{
// Precaching mode in which package drives go behind every other drive.
constexpr int kPrecachingModeLowestPriority = 2;
} // namespace

// The missing-resource logger must not be null, as the precacher is given a reference to it. The
// file system's deleter carries the address of the factory that created it; the factory is
// declared first and so is still alive when the file system is handed back. Moving either member
// would break this.
ZKAResourceSystem::ZKAResourceSystem(
    IZKAUserSettings const& settings, IZKUMessageHandler& bus, IZKAMissingResourceLogger* missingLogger,
    IZKResourceRegistrar const& registrar, ISALReportWriter& writer, IZKUResourceEventListener& listener,
    ZKPropertyKeyToTypeMap const& keyTypes, IZKUTimekeeper const& timekeeper,
    IZKUPropertyMapLoadSerializer* binaryLoader, IZKUPropertyMapSaveSerializer const& binarySaver,
    FromPrimitiveKeyMapper* fromPrimitive, ToPrimitiveKeyMapper* toPrimitive, IZKErrorHandler& errors,
    std::initializer_list<IZKInitializersThatNeedAResourceManager*> initializers)
    : mListener(listener), mpMissingLogger(missingLogger), mRegistrar(registrar), mWriter(writer),
      mFileSystemFactory(bus),
      mpFileSystem(mFileSystemFactory.create(), FileSystemDestroyer{&mFileSystemFactory}),
      mSKUManager(settings.getDefaultSKU(), settings.getSKUs()),
      mResourceManager(*mpFileSystem, listener, mSKUManager, bus, timekeeper, *SAL::getInstance(), errors),
      mBundleLoader(*mpFileSystem, mFileSystemFactory,
                    settings.getPrecachingMode() == kPrecachingModeLowestPriority, errors),
      mState(bus), mPrecacher(bus, *ZKUMessageFactory::getMessageFactory(), mBundleLoader, mResourceManager,
                              mSKUManager, timekeeper, *mpMissingLogger, mState, *SAL::getInstance()),
      mPrecacherMessageHandler(bus, mPrecacher, settings), mBinaryLoaders(keyTypes, errors),
      mXMLLoaders(keyTypes, errors, &mBinaryLoaders),
      mLoaderMaster(mXMLLoaders,
                    new (kAllocBucketGeneral) ZKComplexPropertyMapFromPrimitivePropertyMapFactory(
                        binaryLoader, fromPrimitive, mResourceManager, errors)),
      mXMLSaver(keyTypes, mResourceManager, *mpFileSystem, errors),
      mSaverMaster(mXMLSaver, new (kAllocBucketGeneral) ZKPrimitivePropertyMapFromComplexPropertyMapFactory(
                                  binarySaver, toPrimitive))
{
    mRegistrar.Register(mResourceManager, mLoaderMaster);
    for (IZKInitializersThatNeedAResourceManager* initializer : initializers)
    {
        if (initializer != nullptr)
        {
            // The pointers are not stored, so a caller may pass objects that live only until the
            // constructor returns.
            initializer->initialize(mResourceManager);
        }
    }
}

ZKAResourceSystem::~ZKAResourceSystem()
{
    // The listener and the registrar are held by reference and called here, so both must outlive
    // this object.
    mListener.reportMissingResources();
    mRegistrar.Unregister();
}

bool ZKAResourceSystem::waitUntilPreGameResourcesAreLoaded()
{
    // Blocks the caller until loadResources returns false, with a file access check after each
    // round that reported more to do. Failed bundles are looked at only after the loop has ended.
    while (mPrecacher.loadResources())
    {
        SAL::getInstance()->evalFileAccessError(true);
    }
    if (!mPrecacher.hasFailedBundles())
    {
        return true;
    }
    mWriter.addReportLine(
        "Pre-game resources are incomplete: a resource bundle's package could not be read.");
    return false;
}

bool ZKAResourceSystem::saveMapAsXML(ZKURefCountedPtr<IZKPropertyMap> map, ZKUnicodeString const& fileName)
{
    ZKUnicodeString path(fileName);
    // A name that already resolves to an XML resource is saved over that resource's file.
    // Otherwise the path is set back to the given name, because the lookup takes it by reference
    // and may have changed it, and is then converted to include the default SKU.
    if (!mResourceManager.getFilename(path, ZKUResourceName(fileName), kResourceTypeXml))
    {
        path = fileName;
        mSKUManager.convertFilenameToIncludeDefaultSKUs(path);
    }
    IZKUSynchronousFile* const file =
        mpFileSystem->openFile(path, ZKUFileMode::kAccessCreate, ZKUFileMode::kOpenText, kAllocBucketGeneral);
    if (file == nullptr)
    {
        return false;
    }
    // The result is held until the file is closed, so a failed save closes it as well.
    bool const saved = saveMap(map, *file, kPropertyMapSerializationXML);
    mpFileSystem->closeFile(file);
    return saved;
}

// Does not close the file; that stays with the caller, as in saveMapAsXML.
bool ZKAResourceSystem::saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file,
                                ZKPropertyMapSerializationType type)
{
    return mSaverMaster.saveMap(map, file, type);
}

ZKURefCountedPtr<IZKPropertyMap> ZKAResourceSystem::loadMap(IZKStreamReader& reader, eAllocBucket bucket)
{
    // The stream decides which loader is used. If the master has none for it the result is a null
    // pointer, which callers must check for. The map is loaded under a default resource name, as a
    // reader supplies none.
    IZKUPropertyMapLoadSerializer const* const loader = mLoaderMaster.getLoader(reader.getStream());
    return ZKURefCountedPtr<IZKPropertyMap>(
        loader != nullptr ? loader->loadMap(reader, ZKUResourceName(), bucket) : nullptr);
}
