#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "resource/ZKAPrecacheMessager.h"

#include <vector>

class IQXFamilyDataSource;
class IZKCallback;
class IZKPropertyMap;
class IZKPropertyVector;
class IZKUResourceManager;
class ZKPropertyKey;

// The packfiles of the setting being loaded and of its entities, each once in first-seen order:
// precached as one batch whose last bundle reports back with "SettingBundleLoaded", and unloaded
// when the next change begins. Only the report of the bundle awaited now calls back, so the
// report of a change that was abandoned cannot advance the next one.
class QXSettingPackfiles : public ZKUListener
{
public:
    using Names = std::vector<ZKUnicodeStringToken, ZKAllocator<ZKUnicodeStringToken, kAllocBucketGeneral>>;

    // Without families, an animal's packfiles come from its own instance data alone.
    QXSettingPackfiles(IZKUMessageHandler& bus, IQXFamilyDataSource const* families, IZKUResourceManager& resources,
                       IZKCallback& callback);

    // The map's "PackfileList".
    void addSettingPackfilesToPrecacheList(IZKPropertyMap const& settingMap);
    // For each entity instance, the packfile list of the setting's "SettingCategory" in its
    // "PackfileListGroups" (an animal without groups of its own takes its family's), or its own
    // "PackfileList" when there are no groups.
    void addEntityPackfilesToPrecacheList(IZKPropertyMap const& settingMap, IZKPropertyVector const* entities);
    // False when there is nothing to precache.
    bool precachePackfiles();
    void unloadPackfiles();
    void processMessage(ZKUMessage const& message) override;

    Names const& getPrecacheList() const { return mNames; }

private:
    ZKURefCountedPtr<IZKPropertyVector> getCorrectEntityPackfilesForSetting(ZKPropertyKey const& category,
                                                                            IZKPropertyMap const& entity) const;
    ZKURefCountedConstPtr<IZKPropertyMap> getPackfileListGroups(IZKPropertyMap const& entity) const;
    void addPackfileListToPrecacheList(IZKPropertyVector const& list);

    IZKCallback& mCallback;
    IQXFamilyDataSource const* mpFamilies;
    IZKUResourceManager& mResources;
    ZKAPrecacheMessager mMessager;
    Names mNames;
    // The bundle whose load report is awaited; empty when none is.
    ZKUnicodeStringToken mAwaited;
};
