/*
 * Finds and loads resources by name and type. A load redirects material names, brings the name to
 * one spelling, forms the key and asks the cache; on a miss it searches the file system for a
 * path, runs the loader registered for the type and caches the result. A type must be registered
 * before anything of it can be found. Loads may nest, so the path and type of the innermost one
 * are kept for messages about files read from disk. Bundle notifications supply the material
 * redirects that later loads follow.
 */
#include "resource/ZKAResourceManager.h"

#include "core/file/IZKUFileSystem.h"
#include "core/file/IZKUResourceFactory.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "property/cache/ZKUPropertyMapCache.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/IZKRModel.h"
#include "resource/IZKUResourceBundle.h"
#include "resource/IZKUResourceEventListener.h"
#include "resource/IZKUSKUManager.h"
#include "resource/SKUManagerFilePermutations.h"
#include "resource/ZKAResourceCache.h"
#include "resource/ZKAResourceRedirect.h"
#include "resource/ZKEntityPrecacheData.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace
{
using WorkString = ZKStaticUnicodeString<ZKAResourceManager::kMaxPathLength + 1>;

// Ends in a slash because the bundle's base name is appended directly; normalizeName lowers the
// capital before any lookup.
char16_t const kMaterialRedirectFolder[] = u"Materials/";

// A name with a dot is taken as complete: prepareName reserves no room for an extension and
// buildFilename tries none.
bool hasDot(ZKUnicodeString const& name)
{
    return name.rfind(u'.', 0) >= 0;
}

// Backslashes count as well, since normalizeName leaves them in the name.
bool isSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

// A ".." folder between any separators, or "../" anywhere: such a name could climb out of the
// content root. One pass, as every load asks it.
bool climbsUp(ZKUnicodeString const& name)
{
    char16_t const* const text = name.c_str();
    unsigned long const n = name.length();
    for (unsigned long i = 0; i + 1 < n; ++i)
    {
        if (text[i] != u'.' || text[i + 1] != u'.')
        {
            continue;
        }
        // The end of the name stands in for a separator, so "a/.." is refused just like "a/../b".
        // "a.." passes, because its dots neither start a folder nor have a slash after them.
        char16_t const after = i + 2 < n ? text[i + 2] : u'/';
        bool const folderStart = i == 0 || isSeparator(text[i - 1]);
        if ((i + 2 < n && after == u'/') || (folderStart && isSeparator(after)))
        {
            return true;
        }
    }
    return false;
}

// Extensions are listed without their dot: "a" and "tex" give "a.tex".
void appendExtension(ZKUnicodeString& name, ZKUnicodeString const& base, ZKUnicodeString const& extension)
{
    name = base;
    name.append(u'.');
    name.append(extension);
}
} // namespace

ZKAResourceManager::ZKAResourceManager(IZKUFileSystem& fileSystem, IZKUResourceEventListener& listener,
                                       IZKUSKUManager const& skus, IZKUMessageHandler& messageHandler,
                                       IZKUTimekeeper const& timekeeper, SAL const& sal,
                                       IZKErrorHandler& errors)
    : ZKUListener(messageHandler), mpPropertyMapCache(nullptr),
      mpCache(new (kAllocBucketGeneral) ZKAResourceCache(listener, sal)), mFileSystem(fileSystem),
      mListener(listener), mSKUManager(skus), mTimekeeper(timekeeper), mErrors(errors)
{
    // Built in the body because it takes this manager, whose other members are set by now.
    mpPropertyMapCache = new (kAllocBucketGeneral) ZKUPropertyMapCache(*this, mErrors);
    messageHandler.subscribeToMessage(ZKAMsg::UncachedFileLoadedFromDisk, this);
}

ZKAResourceManager::~ZKAResourceManager()
{
    if (mpPropertyMapCache != nullptr)
    {
        // Whatever the property maps and redirects hold is let go first, so the eviction below can
        // find those resources unused and report them. Deleting the cache afterwards releases what
        // is left without telling the listener.
        mpPropertyMapCache->clearCache();
        delete mpPropertyMapCache;
    }
    mMaterialRedirects.clear();
    if (mpCache != nullptr)
    {
        mpCache->evictUnusedResources();
    }
    for (auto& [type, entry] : mTypes)
    {
        delete entry.loader;
        delete entry.factory;
    }
    delete mpCache;
}

void ZKAResourceManager::registerResourceType(ZKUResourceType type, ZKUResourceLoader* loader,
                                              IZKUResourceFactory* factory)
{
    // Both pointers are taken over in every case. If either is null, or the type is already
    // registered, both are deleted and the first registration stands, so the caller must not touch
    // them after this call.
    if (loader == nullptr || factory == nullptr || !mTypes.emplace(type, TypeEntry{loader, factory}).second)
    {
        delete loader;
        delete factory;
    }
}

ZKAResourceManager::RecentKey& ZKAResourceManager::recentKeyOf(ZKUResourceName const& name,
                                                               ZKUResourceType type) const
{
    // The slot comes from the address of the name's string, so no characters are read. Address
    // 0x1230 with type 2 gives 0x123 ^ 62 = 285, then the remainder by the table size. Different
    // names can share a slot, so a caller has to compare name and type before using the key.
    auto const record = reinterpret_cast<std::uintptr_t>(&name.getStr());
    return mRecentKeys[((record >> 4) ^ static_cast<std::uintptr_t>(type) * 31u) % kNumRecentKeys];
}

ZKAResourceManager::TypeEntry const* ZKAResourceManager::findType(ZKUResourceType type) const
{
    auto const found = mTypes.find(type);
    return found != mTypes.end() ? &found->second : nullptr;
}

// Gives different spellings of a name the same key: "//Textures/./A" becomes "textures/a". On
// false the name may already have been changed, so the caller should drop it.
bool ZKAResourceManager::normalizeName(ZKUnicodeString& name)
{
    if (name.empty())
    {
        return false;
    }
    unsigned long slashes = 0;
    while (name.c_str()[slashes] == u'/')
    {
        ++slashes;
    }
    if (slashes > 0)
    {
        // Copied out first, because the source points into the very string that the assignment
        // overwrites.
        ZKUnicodeString const rest(name.c_str() + slashes);
        name = rest;
    }
    // Nothing but slashes names nothing either.
    if (name.empty())
    {
        return false;
    }
    name.toLower();
    // Has to come before the cuts below, which would turn "../x" into ".x" and hide the climb.
    if (climbsUp(name))
    {
        return false;
    }
    // Each assignment changes the string under the view, so a fresh view is searched from the
    // start every round: "././a" becomes "./a", then "a".
    for (std::size_t at = std::u16string_view(name.c_str(), name.length()).find(u"./");
         at != std::u16string_view::npos; at = std::u16string_view(name.c_str(), name.length()).find(u"./"))
    {
        WorkString cut;
        cut.set(name.c_str(), static_cast<unsigned long>(at));
        cut.append(name.c_str() + at + 2);
        name = cut;
    }
    return true;
}

// Normalizes the name, then refuses it if the longest path that the SKU folders and extensions
// could make of it would pass the limit. This keeps the later searches from having to check
// lengths try by try.
bool ZKAResourceManager::prepareName(ZKUnicodeString& name, ZKUResourceLoader const& loader) const
{
    if (!normalizeName(name))
    {
        return false;
    }
    unsigned long longestSKU = 0;
    for (ZKUnicodeString const& sku : mSKUManager.SKUs())
    {
        longestSKU = std::max(longestSKU, sku.length());
    }
    unsigned long longestExtension = 0;
    if (!hasDot(name))
    {
        for (ZKUnicodeString const& extension : loader.getSupportedExtensions())
        {
            // The extra 1 is the dot that appendExtension puts in.
            longestExtension = std::max(longestExtension, extension.length() + 1);
        }
    }
    // Root and leaf folders, each with its '/'.
    unsigned long const folders = mSKUManager.SKUs().empty() ? 0 : 2 * (longestSKU + 1);
    // A name of 20 characters with a longest SKU of 4 and a longest extension of 3 needs 20 + 10 +
    // 4 = 34.
    return name.length() + folders + longestExtension <= kMaxPathLength;
}

bool ZKAResourceManager::hasResourceRedirect(ZKUnicodeString const& name, ZKUResourceType type,
                                             ZKUnicodeString& out) const
{
    if (type != kResourceTypeMat)
    {
        return false;
    }
    // The search stops at the first redirect that knows the name, so a table acquired earlier goes
    // before a later one.
    return std::ranges::any_of(mMaterialRedirects, [&](ZKURefCountedPtr<IZKAResourceRedirect> const& redirect)
                               { return redirect->hasRedirect(name, out); });
}

// Returns null for an unregistered type, an unusable name, a file that is not found or a loader
// that fails. Without useCache the cache is neither asked nor filled.
ZKURefCountedConstPtr<IZKUResource> ZKAResourceManager::load(ZKUResourceName const& name, bool useCache,
                                                             ZKUResourceType type,
                                                             IZKUFileSystemDrive* drive) const
{
    TypeEntry const* const entry = findType(type);
    if (entry == nullptr)
    {
        return nullptr;
    }
    RecentKey& recent = recentKeyOf(name, type);
    // A repeated request skips redirecting, normalizing and key building. If the remembered key
    // finds nothing, no query is recorded here; the full lookup below records it, so each load
    // counts once.
    if (useCache && recent.key && recent.name == name && recent.type == type)
    {
        if (ZKURefCountedConstPtr<IZKUResource> found = mpCache->findResource(*recent.key))
        {
            mListener.recordCacheQuery(true);
            return found;
        }
    }
    WorkString work(name.getStr());
    // Reads and writes the same string. Redirecting comes before prepareName so that the
    // replacement name is normalized and measured too.
    hasResourceRedirect(work, type, work);
    if (!prepareName(work, *entry->loader))
    {
        return nullptr;
    }
    ZKUResourceKey const key(work, type);
    // A material's key depends on the redirects in force, so a remembered one could lead to the
    // wrong material after a new batch has replaced them.
    if (type != kResourceTypeMat)
    {
        recent = RecentKey{name, type, key};
    }
    if (useCache)
    {
        ZKURefCountedConstPtr<IZKUResource> found = mpCache->findResource(key);
        mListener.recordCacheQuery(static_cast<bool>(found));
        if (found)
        {
            return found;
        }
    }
    ZKURefCountedConstPtr<IZKUResource> resource =
        loadResource(ZKUResourceName(work), *entry, type, useCache, drive);
    // Failures are not cached, so a name that was not found is searched for again on the next
    // request.
    if (useCache && resource)
    {
        mpCache->addResource(key, resource);
    }
    return resource;
}

ZKURefCountedConstPtr<IZKUResource> ZKAResourceManager::loadResource(ZKUResourceName const& name,
                                                                     TypeEntry const& entry,
                                                                     ZKUResourceType type, bool useCache,
                                                                     IZKUFileSystemDrive* drive) const
{
    WorkString path(name.getStr());
    // With a drive given there is no search: the loader receives the normalized name as its path,
    // without SKU folders or an added extension.
    if (drive == nullptr && !buildFilename(path, *entry.loader))
    {
        return nullptr;
    }
    ZKUnicodeStringToken const pathToken(path);
    mListener.recordLoadingResourcePathAndType(pathToken, type, useCache);

    // A loader may load further resources through this manager while it runs.
    ZKUnicodeStringToken const outerPath = std::exchange(mLoadingPath, pathToken);
    ZKUResourceType const outerType = std::exchange(mLoadingType, type);
    bool const outerLoading = std::exchange(mLoading, true);
    ZKURefCountedConstPtr<IZKUResource> resource =
        entry.loader->load(name, path, mFileSystem, *entry.factory, *this, drive);
    // Gives the outer load its place back. If A's loader loads B, messages name B until B is done
    // and A again afterwards.
    mLoadingPath = outerPath;
    mLoadingType = outerType;
    mLoading = outerLoading;

    // A failed load was announced above as being attempted but is not counted as loaded.
    if (resource)
    {
        mListener.recordResourceLoaded(*resource);
    }
    return resource;
}

bool ZKAResourceManager::buildFilename(ZKUnicodeString& name, ZKUResourceLoader const& loader) const
{
    SKUManagerFilePermutations permutations(mSKUManager);
    if (hasDot(name))
    {
        return mFileSystem.fileExistsWithPermutations(name, permutations, IZKUFileSystem::kDriveFilterAll);
    }
    // Tries are built apart from the name, so a failed one does not leave its extension on the
    // name used for the next.
    WorkString candidate;
    // Every extension is tried in the packages before any in the directories, so a package file
    // with the last extension wins over a loose file with the first.
    for (IZKUFileSystem::eDriveFilter const filter :
         {IZKUFileSystem::kDriveFilterPackages, IZKUFileSystem::kDriveFilterDirectories})
    {
        for (ZKUnicodeString const& extension : loader.getSupportedExtensions())
        {
            appendExtension(candidate, name, extension);
            if (mFileSystem.fileExistsWithPermutations(candidate, permutations, filter))
            {
                name = candidate;
                return true;
            }
        }
    }
    return false;
}

// A plain search without SKU folders. The order of the extensions decides, and on success the name
// gains the one that was found.
bool ZKAResourceManager::fileExists(ZKUnicodeString& name, bool hasExtension,
                                    Extensions const& extensions) const
{
    if (hasExtension)
    {
        return mFileSystem.fileExists(name);
    }
    WorkString candidate;
    for (ZKUnicodeString const& extension : extensions)
    {
        appendExtension(candidate, name, extension);
        if (mFileSystem.fileExists(candidate))
        {
            name = candidate;
            return true;
        }
    }
    return false;
}

// Follows load's steps to a path but applies no material redirect. An unknown type leaves path
// untouched; after a later failure it may hold a partly prepared name.
bool ZKAResourceManager::getFilenameFromUnicodeString(ZKUnicodeString& path, ZKUnicodeString const& name,
                                                      ZKUResourceType type) const
{
    TypeEntry const* const entry = findType(type);
    if (entry == nullptr)
    {
        return false;
    }
    path = name;
    return prepareName(path, *entry->loader) && buildFilename(path, *entry->loader);
}

bool ZKAResourceManager::getFilename(ZKUnicodeString& path, ZKUResourceName const& name,
                                     ZKUResourceType type) const
{
    return getFilenameFromUnicodeString(path, name.getStr(), type);
}

bool ZKAResourceManager::doesResourceExist(ZKUResourceName const& name, bool checkCache,
                                           ZKUResourceType type) const
{
    TypeEntry const* const entry = findType(type);
    if (entry == nullptr)
    {
        return false;
    }
    if (checkCache)
    {
        WorkString work(name.getStr());
        if (!prepareName(work, *entry->loader))
        {
            return false;
        }
        // This is a full findResource, so merely asking also sets the entry's death time, as a
        // load would.
        bool const found = static_cast<bool>(mpCache->findResource(ZKUResourceKey(work, type)));
        mListener.recordCacheQuery(found);
        if (found)
        {
            return true;
        }
    }
    // Starts again from the original name, since getFilename does its own preparing.
    WorkString path;
    return getFilename(path, name, type);
}

void ZKAResourceManager::evictUnusedResourcesByType(ZKUResourceType type)
{
    mpCache->evictUnusedResourcesByType(type);
}

void ZKAResourceManager::evictUnusedResources()
{
    mpCache->evictUnusedResources();
}

bool ZKAResourceManager::timedEvict(unsigned int milliseconds)
{
    return mpCache->timedEvict(milliseconds);
}

void ZKAResourceManager::clearPropertyCache()
{
    mpPropertyMapCache->clearCache();
}

void ZKAResourceManager::garbageCollect()
{
    // Scaled by 1000 to the cache's unit: 12.5 becomes 12500, which makes the delay of 100 a tenth
    // of the timekeeper's unit.
    mpCache->garbageCollect(static_cast<unsigned int>(mTimekeeper.getTimeSinceStartup() * 1000.0f));
}

IZKUPropertyMapCache& ZKAResourceManager::getPropertyMapCache()
{
    return *mpPropertyMapCache;
}

// A description given directly goes before a description name. With neither set the result is an
// invalid name, which getDescriptionFromCreationData turns into null.
ZKUResourceName ZKAResourceManager::getDescriptionName(IZKPropertyMap const& creationData) const
{
    ZKPropertyValue const& description = creationData[kDescriptionToken];
    if (description.getBaseValue() != nullptr)
    {
        ZKStaticUnicodeString<256> wide;
        wide.convert(ZKStringToken(description).getStr().c_str());
        return ZKUResourceName(wide);
    }
    ZKPropertyValue const& descriptionName = creationData[kDescriptionNameToken];
    if (descriptionName.getBaseValue() != nullptr)
    {
        return ZKUResourceName(ZKUnicodeString(descriptionName));
    }
    return ZKUResourceName();
}

ZKURefCountedPtr<IZKPropertyMap>
ZKAResourceManager::getDescriptionFromCreationData(IZKPropertyMap const& creationData)
{
    ZKUResourceName const name = getDescriptionName(creationData);
    if (!name.isValid())
    {
        return nullptr;
    }
    ZKString narrow;
    narrow.convert(name.getStr().c_str());
    // Descriptions are looked up by 8-bit names with forward slashes, so "a\b" is asked for as
    // "a/b".
    narrow.replaceAll('\\', '/');
    return mpPropertyMapCache->findDescription(ZKStringToken(narrow));
}

// The caller owns the result. It comes back even when no description is found, then without a
// render model.
ZKEntityPrecacheData* ZKAResourceManager::precacheEntity(IZKPropertyMap const& creationData)
{
    ZKEntityPrecacheData* const data = new (kAllocBucketGeneral) ZKEntityPrecacheData;
    if (data == nullptr)
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> const description = getDescriptionFromCreationData(creationData);
    data->setEntityDescription(description);
    // Points into the description, which the local reference keeps alive until the model has been
    // loaded.
    ZKUResourceName const* const model =
        description ? description->getPropertyPointerConst<ZKUResourceName>(kModelNameToken) : nullptr;
    if (model != nullptr)
    {
        data->setRenderModel(loadTypedConst<IZKRModel>(*model, true, kResourceTypeRenderModel));
    }
    return data;
}

void ZKAResourceManager::notifyBatchLoadBegin(IZKUResourceBundle const& bundle)
{
    ZKUnicodeString const& id = bundle.getBundleID();
    // Cuts a four-character ending and the folder off the id: "levels/city.pak" has length 15 - 4
    // = 11 and its slash at 6, so the four characters from 7 give "city". An id of four characters
    // or fewer gives an empty name.
    unsigned long const length = id.length() > 4 ? id.length() - 4 : 0;
    long const slash = id.rfind(u'/', 0);
    unsigned long const start = slash >= 0 && static_cast<unsigned long>(slash) < length ? slash + 1 : 0;
    ZKStaticUnicodeString<256> baseName;
    // The start is held to the length so that the subtraction cannot wrap, and the count is held
    // to 256.
    baseName.set(id.c_str() + std::min(start, length), std::min(length - std::min(start, length), 256ul));
    acquireMaterialRedirect(baseName);
}

void ZKAResourceManager::acquireMaterialRedirect(ZKUnicodeString const& baseName)
{
    // The first bundle after a finished batch throws the old redirects away and resets the flag,
    // so the bundles after it add to the list.
    if (mBatchEnded)
    {
        mMaterialRedirects.clear();
        mBatchEnded = false;
    }
    WorkString path(kMaterialRedirectFolder);
    path.append(baseName);
    ZKUResourceName const name(path);
    // A bundle that brings no table just adds no redirect.
    if (!doesResourceExist(name, true, kResourceTypePMap))
    {
        return;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const table =
        loadTypedConst<IZKPropertyMap>(name, true, kResourceTypePMap);
    ZKURefCountedPtr<IZKAResourceRedirect> const redirect(new (kAllocBucketGeneral)
                                                              ZKAResourceRedirect(table, mErrors));
    if (redirect)
    {
        mMaterialRedirects.push_back(redirect);
    }
}

// The path is taken from the load in progress, not from the message. Outside a load nothing is
// recorded, but the request to log the loaded bundles is still sent.
void ZKAResourceManager::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != ZKAMsg::UncachedFileLoadedFromDisk)
    {
        return;
    }
    if (mLoading)
    {
        mListener.recordMissingResourcePathAndType(mLoadingPath, mLoadingType);
    }
    getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::LogLoadedResourceBundles));
}
