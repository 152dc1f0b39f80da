#pragma once
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"

class IZKInstanceDataManager;
class IZKSettingManager;
class IZKUResourceManager;

// Answers questions about the setting currently loaded, for the screens and the save code. Without
// a current setting every answer is empty.
class QXCurrentSettingData : public IZKCurrentSettingPropertyMapFetcher
{
public:
    QXCurrentSettingData(IZKSettingManager const& settings, IZKInstanceDataManager& instances,
                         IZKUResourceManager& resources);

    ZKIdentifier getInstanceID() const;
    // The instance's "DisplayName"; empty without instance data.
    ZKUnicodeString getDisplayName() const;
    ZKURefCountedConstPtr<IZKPropertyMap> getInstanceData() const;
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override;
    // The property map the setting data names under key, loaded through the resource manager (and
    // so only from the content root); null when the key is missing or the map cannot be loaded.
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const& key) const override;
    // True when the setting data's "ExhibitTypes" hold "Nursery".
    bool isNursery() const override;

private:
    IZKSettingManager const& mSettings;
    IZKInstanceDataManager& mInstances;
    IZKUResourceManager& mResources;
};
