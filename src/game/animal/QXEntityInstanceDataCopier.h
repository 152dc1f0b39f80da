#pragma once
#include "game/animal/IQXEntityInstanceDataCopier.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/ZKPropertyCopierVisitorFactory.h"

class IZKUResourceManager;

// Turns a live entity (or a species template) into instance data: the properties its description
// declares as saved ("SaveToInstanceData"), or those a template lists to copy ("CopyFromTemplateData").
class QXEntityInstanceDataCopier : public IQXEntityInstanceDataCopier
{
public:
    // resources outlives the copier; the key types are copied.
    QXEntityInstanceDataCopier(IZKUResourceManager const& resources, ZKPropertyKeyToTypeMap const& keyTypes);

    // A new map with the source's "DescriptionName" and its saved properties, deep-copied; null
    // when no memory could be had.
    ZKURefCountedPtr<IZKPropertyMap> copy(IZKPropertyMap const& source) override;
    // Copies the template's listed properties into destination, leaving its other keys alone.
    void copyFromTemplate(IZKPropertyMap const& source, IZKPropertyMap& destination) const;

private:
    void copySelected(IZKPropertyMap const& source, ZKPropertyKey const& listKey,
                      IZKPropertyMap& destination) const;

    ZKPropertyKeyToTypeMap mKeyTypes;
    ZKPropertyCopierVisitorFactory mCopiers;
    IZKUResourceManager const& mResources;
};
