/*
 * Prepares the graphics of entity instances once the packfiles they need are loaded.
 * prepareEntities collects the packfile names and requests them; the load message then reaches
 * processMessage, and handleLoad fetches the completed instance data, prepares each instance,
 * removes the packfiles, writes a summary line and runs the callback. One preparation can wait at
 * a time, and mPending holds its entities while it does.
 */
#include "game/app/render/QXEntityInstancePreparer.h"

#include "core/math/IZKCallback.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/platform/ISALReportWriter.h"
#include "game/animal/IQXFamilyDataSource.h"
#include "game/animal/QXEntityInstanceGraphicsCache.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IQXEntityInstanceDataLoadCompleter.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <algorithm>
#include <string>

// mTexturePreparer and mModelPreparer are given other members, which must be declared before them
// in the class, since members are initialised in declaration order.
QXEntityInstancePreparer::QXEntityInstancePreparer(IZKUMessageHandler& handler,
                                                   IZKUResourceManager const& resources, IRALDevice& device,
                                                   QXEntityInstanceGraphicsCache& cache,
                                                   IZKGBoundingVolumesLoader const& bounds,
                                                   IZKMeshTransformModifierFactory& modifiers,
                                                   IQXFamilyDataSource const& families,
                                                   IZKErrorHandler& errors, ISALReportWriter& report)
    : ZKUListener(handler), mCache(cache), mFamilies(families), mResources(resources), mErrors(errors),
      mReport(report), mDescUpdater(resources, errors), mTextureUpdater(errors),
      mMorphDescLoader(resources, errors), mAttachments(resources, bounds, modifiers, errors),
      mTexturePreparer(resources, device, cache, mDescUpdater, mTextureUpdater),
      mModelPreparer(cache, resources, mMorphDescLoader, mAttachments), mPrecache(handler)
{
    handler.subscribeToMessage(QXMessageTypes::EntityInstancePreparerLoad, this);
}

QXEntityInstancePreparer::~QXEntityInstancePreparer()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::EntityInstancePreparerLoad, this);
}

// Keeps the addresses of callback and completer, so both must live until done or reset clears
// them. A refused call does not run its callback.
void QXEntityInstancePreparer::prepareEntities(IZKCallback& callback,
                                               ZKURefCountedPtr<IZKPropertyVector> entities,
                                               IQXEntityInstanceDataLoadCompleter& completer)
{
    if (isPreparing())
    {
        mErrors.report(
            "Entity instance preparer: a preparation is already waiting for its packfiles; the new "
            "one is refused.");
        return;
    }
    mpCallback = &callback;
    mpCompleter = &completer;
    if (entities)
    {
        collectPreloadingPackfiles(*entities);
    }
    // With nothing to load, the callback runs before this call returns, so the caller must be
    // ready for it by then.
    if (mPackfiles.empty())
    {
        done();
        return;
    }
    // Set before the request goes out, because processMessage ignores a load message while
    // mPending is null.
    mPending = entities;
    // Counted now, as handleLoad empties mPackfiles before the summary is written.
    mPackfilesRequested = static_cast<unsigned long>(mPackfiles.size());
    precachePackfiles();
}

void QXEntityInstancePreparer::prepare(IZKPropertyMap const& instance)
{
    // Without a GUID nothing could be cached: nothing is built.
    if (instance.getUnsignedInt(kGUIDToken, IZKUGUIDGenerator::kInvalidGUID) == IZKUGUIDGenerator::kInvalidGUID)
    {
        return;
    }
    mTexturePreparer.prepare(instance);
    mModelPreparer.prepare(instance);
}

// A waiting callback is dropped without being called. With mPending null, a load message that
// still arrives is ignored.
void QXEntityInstancePreparer::reset()
{
    mCache.clear();
    mpCallback = nullptr;
    mpCompleter = nullptr;
    mPending = nullptr;
    mPackfiles.clear();
}

void QXEntityInstancePreparer::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::EntityInstancePreparerLoad && mPending)
    {
        handleLoad();
    }
}

void QXEntityInstancePreparer::collectPreloadingPackfiles(IZKPropertyVector const& entities)
{
    for (unsigned long i = 0; i < entities.size(); ++i)
    {
        ZKURefCountedPtr<IZKPropertyMap> const instance =
            ZKAPropertyMapList::elementMap(*entities.getTypeValuePair(i));
        if (!instance)
        {
            continue;
        }
        // The instance's own list wins, even when it is empty; the family's list is read only when
        // the instance has none.
        ZKURefCountedPtr<IZKPropertyVector> list =
            instance->getPropertyVector(kPreloadingPackfileListToken, nullptr);
        ZKStringToken const* const family =
            instance->getPropertyPointerConst<ZKStringToken>(kAnimalFamilyToken);
        if (!list && family != nullptr)
        {
            ZKURefCountedConstPtr<IZKPropertyMap> const familyData = mFamilies.getFamilyData(*family);
            list =
                familyData ? familyData->getPropertyVector(kPreloadingPackfileListToken, nullptr) : nullptr;
        }
        if (list)
        {
            addPackfileListToPrecacheList(*list);
        }
    }
}

void QXEntityInstancePreparer::addPackfileListToPrecacheList(IZKPropertyVector const& list)
{
    for (unsigned long i = 0; i < list.size(); ++i)
    {
        ZKPropertyValue const* const element = list[i];
        ZKUnicodeStringToken name;
        if (auto const* const token = element != nullptr ? element->tryGet<ZKUnicodeStringToken>() : nullptr)
        {
            name = *token;
        }
        else if (auto const* const text = element != nullptr ? element->tryGet<ZKUnicodeString>() : nullptr)
        {
            name = ZKUnicodeStringToken(*text);
        }
        // A bundle is one file of the packfiles folder: a name that leaves it is refused.
        ZKUnicodeString const& path = name.getStr();
        // find gives a negative index when there is no match. The name lion passes, animals/lion
        // fails on the slash and ..lion on the two dots.
        bool const plain = !path.empty() && path.find(u'/', 0) < 0 && path.find(u'\\', 0) < 0 &&
                           path.find(ZKUnicodeString(u".."), 0, true) < 0;
        if (!plain)
        {
            mErrors.report(
                "Entity instance preparer: a preloading packfile name is not a plain bundle name; it "
                "is skipped.");
            continue;
        }
        // Instances of one family can bring the same names; each name is kept once, so its bundle
        // is added and removed once.
        if (std::find(mPackfiles.begin(), mPackfiles.end(), name) == mPackfiles.end())
        {
            mPackfiles.push_back(name);
        }
    }
}

// mPackfiles must not be empty here, as back needs an element; prepareEntities returns earlier in
// that case. With three names the first two are dispatched as plain messages and the third goes
// through mPrecache with the load token, so only the last request carries it.
void QXEntityInstancePreparer::precachePackfiles()
{
    for (std::size_t i = 0; i + 1 < mPackfiles.size(); ++i)
    {
        getMessageHandler().dispatchMessage(
            ZKUnicodeStringTokenMessage(ZKAMsg::AddResourceBundle, mPackfiles[i]));
    }
    mPrecache.addResourceBundle(mPackfiles.back(), ZKStringToken("EntityInstancePreparerLoad"));
}

void QXEntityInstancePreparer::handleLoad()
{
    unsigned long animals = 0;
    // The vector that was waiting served to find the packfiles; the instances prepared are those
    // the completer returns. Without a completer or a result the loop is skipped, but the
    // packfiles are still removed and done is still called.
    mPending = mpCompleter != nullptr ? mpCompleter->completeInstanceDataLoad() : nullptr;
    for (unsigned long i = 0; mPending && i < mPending->size(); ++i)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const instance =
                ZKAPropertyMapList::elementMap(*mPending->getTypeValuePair(i)))
        {
            prepare(*instance);
            // Counts each instance with an animal family, even one that prepare skipped for want
            // of a GUID.
            animals +=
                instance->getPropertyPointerConst<ZKStringToken>(kAnimalFamilyToken) != nullptr ? 1 : 0;
        }
    }
    mPending = nullptr;
    unloadPackfiles();
    writeSummary(animals);
    done();
}

void QXEntityInstancePreparer::unloadPackfiles()
{
    for (ZKUnicodeStringToken const& name : mPackfiles)
    {
        mPrecache.removeResourceBundle(name);
    }
    mPackfiles.clear();
}

void QXEntityInstancePreparer::done()
{
    // The members are cleared before the call, so a callback that starts a new preparation does
    // not have its pointers wiped afterwards.
    IZKCallback* const callback = mpCallback;
    mpCallback = nullptr;
    mpCompleter = nullptr;
    if (callback != nullptr)
    {
        callback->handleCallback();
    }
}

// For one animal and two packfiles the line begins "Instances prepared: 1 animal, 2 packfiles".
// The texture and model numbers are what the cache holds now, including anything left from earlier
// preparations.
void QXEntityInstancePreparer::writeSummary(unsigned long animals) const
{
    unsigned long const textures = mCache.getTextureTotal();
    std::string const line =
        "Instances prepared: " + std::to_string(animals) + (animals == 1 ? " animal, " : " animals, ") +
        std::to_string(mPackfilesRequested) + (mPackfilesRequested == 1 ? " packfile, " : " packfiles, ") +
        "textures " + std::to_string(textures) + ", models " + std::to_string(mCache.getModelCount());
    mReport.addReportLine(line.c_str());
}
