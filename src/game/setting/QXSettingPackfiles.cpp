/*
 * Gathers the packfile names of a setting and its entities into one list, requests them as bundles
 * and tells the owner through its callback when the last one has loaded. The two public add
 * methods fill the list, precachePackfiles sends the requests, and processMessage ends the wait
 * when the report names the awaited bundle. The list outlives the load because unloadPackfiles
 * releases bundles by it. Nothing else empties it, so names added without an unload in between
 * join the earlier ones and are requested with them.
 */
#include "game/setting/QXSettingPackfiles.h"

#include "core/math/IZKCallback.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/string/ZKStringToken.h"
#include "game/animal/IQXFamilyDataSource.h"
#include "game/app/registry/QXMessageTypes.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>

QXSettingPackfiles::QXSettingPackfiles(IZKUMessageHandler& bus, IQXFamilyDataSource const* families,
                                       IZKUResourceManager& resources, IZKCallback& callback)
    : ZKUListener(bus), mCallback(callback), mpFamilies(families), mResources(resources), mMessager(bus)
{
    // Subscribed once rather than for each load, so reports can arrive while nothing is awaited;
    // processMessage has to sort them out.
    bus.subscribeToMessage(QXMessageTypes::SettingBundleLoaded, this);
}

void QXSettingPackfiles::addSettingPackfilesToPrecacheList(IZKPropertyMap const& settingMap)
{
    if (ZKURefCountedPtr<IZKPropertyVector> const list = settingMap.getPropertyVector(kPackfileListToken, nullptr))
    {
        addPackfileListToPrecacheList(*list);
    }
}

void QXSettingPackfiles::addEntityPackfilesToPrecacheList(IZKPropertyMap const& settingMap,
                                                          IZKPropertyVector const* entities)
{
    if (entities == nullptr)
    {
        return;
    }
    // A setting without a category yields the default key, which is then looked up in the groups
    // like any other.
    ZKPropertyKey const category = settingMap.getPropertyKey(kSettingCategoryToken, ZKPropertyKey());
    for (unsigned long index = 0; index < entities->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entity = ZKAPropertyMapList::elementMap(*entities->getTypeValuePair(index));
        ZKURefCountedPtr<IZKPropertyVector> const list =
            entity ? getCorrectEntityPackfilesForSetting(category, *entity) : nullptr;
        if (list)
        {
            addPackfileListToPrecacheList(*list);
        }
    }
}

ZKURefCountedPtr<IZKPropertyVector> QXSettingPackfiles::getCorrectEntityPackfilesForSetting(
    ZKPropertyKey const& category, IZKPropertyMap const& entity) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const groups = getPackfileListGroups(entity);
    // The plain list is a fallback for having no groups at all, not for lacking the right one. An
    // entity with a group for category A and a plain list adds nothing to a setting of category B.
    if (!groups)
    {
        return entity.getPropertyVector(kPackfileListToken, nullptr);
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const group = groups->getPropertyMapConst(category, nullptr);
    return group ? group->getPropertyVector(kPackfileListToken, nullptr) : nullptr;
}

ZKURefCountedConstPtr<IZKPropertyMap> QXSettingPackfiles::getPackfileListGroups(IZKPropertyMap const& entity) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const own = entity.getPropertyMapConst(kPackfileListGroupsToken, nullptr);
    ZKStringToken const* const family = entity.getPropertyPointerConst<ZKStringToken>(kAnimalFamilyToken);
    // An entity's own groups replace its family's as a whole; the two are never merged. A null
    // result sends the caller to the entity's plain list.
    if (own || family == nullptr || mpFamilies == nullptr)
    {
        return own;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const data = mpFamilies->getFamilyData(*family);
    return data ? data->getPropertyMapConst(kPackfileListGroupsToken, nullptr) : nullptr;
}

void QXSettingPackfiles::addPackfileListToPrecacheList(IZKPropertyVector const& list)
{
    for (unsigned long index = 0; index < list.size(); ++index)
    {
        ZKPropertyValue const* const value = list.at(index);
        ZKUnicodeStringToken name;
        // Names may be stored as tokens or as plain strings. A null element or one of another type
        // leaves the name empty and is skipped below. The search keeps first-seen order: A, B
        // followed by B, C gives A, B, C.
        if (auto const* token = value != nullptr ? value->tryGet<ZKUnicodeStringToken>() : nullptr)
        {
            name = *token;
        }
        else if (auto const* text = value != nullptr ? value->tryGet<ZKUnicodeString>() : nullptr)
        {
            name = ZKUnicodeStringToken(*text);
        }
        if (!name.getStr().empty() && std::ranges::find(mNames, name) == mNames.end())
        {
            mNames.push_back(name);
        }
    }
}

bool QXSettingPackfiles::precachePackfiles()
{
    // The loop and back() below both need at least one name. On false no callback will follow, so
    // the caller must go on by itself.
    if (mNames.empty())
    {
        return false;
    }
    // The last name is held back, since it alone is requested with a report. With A, B, C the loop
    // sends A and B, and C is awaited; with a single name the loop does not run.
    for (auto name = mNames.begin(); name + 1 != mNames.end(); ++name)
    {
        getMessageHandler().dispatchMessage(ZKUnicodeStringTokenMessage(ZKAMsg::AddResourceBundle, *name));
        mResources.garbageCollect();
    }
    static ZKStringToken const sLoadedMessage("SettingBundleLoaded");
    // Set before the request goes out, so that a report delivered during the call would already
    // match.
    mAwaited = mNames.back();
    mMessager.addResourceBundle(mAwaited, sLoadedMessage);
    return true;
}

void QXSettingPackfiles::unloadPackfiles()
{
    for (ZKUnicodeStringToken const& name : mNames)
    {
        mMessager.removeResourceBundle(name);
    }
    mNames.clear();
    mAwaited = ZKUnicodeStringToken();
}

void QXSettingPackfiles::processMessage(ZKUMessage const& message)
{
    auto const* const loaded = dynamic_cast<ZKUnicodeStringTokenMessage const*>(&message);
    // The test for an empty awaited name keeps a report with an empty name from matching when no
    // load is pending.
    if (loaded == nullptr || message.getTypeId() != QXMessageTypes::SettingBundleLoaded || mAwaited.getStr().empty() ||
        loaded->getValue() != mAwaited)
    {
        return;
    }
    // Cleared before the callback, which may start another load and set a new awaited name;
    // clearing afterwards would wipe that out. It also makes a repeated report harmless.
    mAwaited = ZKUnicodeStringToken();
    mCallback.handleCallback();
}
