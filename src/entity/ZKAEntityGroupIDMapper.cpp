/*
 * Maps group identifiers to data objects that a factory builds from configuration maps. The
 * entries sit in a vector kept sorted by identifier, so both insertion and lookup use a binary
 * search. The mapper owns the data objects and the factory; without a factory no groups are
 * loaded, and lookups give null or an empty list.
 */
#include "entity/ZKAEntityGroupIDMapper.h"

#include "entity/IZKAEntityGroupIDDataFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>

namespace
{
// Compares an entry with a bare identifier, in the argument order std::lower_bound uses, so no
// dummy entry is needed for a search.
bool byIdentifier(std::pair<ZKIdentifier, ZKAEntityGroupIDData*> const& entry, ZKIdentifier const& id)
{
    return entry.first < id;
}
} // namespace

ZKAEntityGroupIDMapper::ZKAEntityGroupIDMapper(IZKUResourceManager& resources,
                                               IZKAEntityGroupIDDataFactory* factory)
    : mResources(resources), mpFactory(factory)
{
}

ZKAEntityGroupIDMapper::~ZKAEntityGroupIDMapper()
{
    destroyAllData();
    delete mpFactory;
}

void ZKAEntityGroupIDMapper::initializeFromData()
{
    static ZKUResourceName const sConfigName(u"Config/Game/EntityGroupIDMapperConfig.xml");
    ZKURefCountedConstPtr<IZKPropertyMap> const config =
        mResources.loadTypedConst<IZKPropertyMap>(sConfigName, true, IZKPropertyMap::getStaticResourceType());
    if (config)
    {
        addGroupDataToMap(*config);
    }
}

void ZKAEntityGroupIDMapper::addGroupDataToMap(IZKPropertyMap const& config)
{
    if (mpFactory == nullptr)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> const elements =
        config.getPropertyVector(kEntityGroupIDToDescMapToken, nullptr);
    if (!elements || elements->size() == 0)
    {
        return;
    }
    // Room for the worst case, in which every element brings a new identifier: 5 stored groups and
    // 3 elements reserve 8.
    mGroups.reserve(elements->size() + mGroups.size());
    for (unsigned long i = 0; i < elements->size(); ++i)
    {
        ZKPropertyValue const* const element = elements->at(i);
        ZKURefCountedPtr<IZKPropertyMap> const group =
            element != nullptr ? static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element) : nullptr;
        if (!group)
        {
            continue;
        }
        // The factory receives this by reference, and its value after the call is the key. If it
        // is left unset, the data is filed under the invalid identifier.
        ZKIdentifier id = ZKIdentifier::sInvalidIdentifier;
        ZKAEntityGroupIDData* const data = mpFactory->createGroupData(*group, id);
        auto const at = std::lower_bound(mGroups.begin(), mGroups.end(), id, byIdentifier);
        if (at != mGroups.end() && at->first == id)
        {
            // The later definition of an identifier wins. Pointers and description lists obtained
            // earlier for it are invalid from here on.
            delete at->second;
            at->second = data;
        }
        else
        {
            // Inserting at the lower bound keeps the order: with keys a, c, e, a new d goes in
            // before e.
            mGroups.insert(at, Entry(id, data));
        }
    }
}

ZKAEntityGroupIDMapper::Groups::const_iterator ZKAEntityGroupIDMapper::find(ZKIdentifier const& id) const
{
    auto const at = std::lower_bound(mGroups.begin(), mGroups.end(), id, byIdentifier);
    // The lower bound is the first entry not less than the identifier, so it may belong to another
    // group and has to be compared.
    return at != mGroups.end() && at->first == id ? at : mGroups.end();
}

ZKAEntityGroupIDData* ZKAEntityGroupIDMapper::getDataForGroup(ZKIdentifier const& id) const
{
    auto const found = find(id);
    return found != mGroups.end() ? found->second : nullptr;
}

ZKAEntityGroupIDData::DescriptionList const&
ZKAEntityGroupIDMapper::getEntityDescriptionsInGroup(ZKIdentifier const& id) const
{
    ZKAEntityGroupIDData const* const data = getDataForGroup(id);
    return data != nullptr ? data->getEntityDescriptionNames() : mEmptyList;
}

void ZKAEntityGroupIDMapper::destroyAllData()
{
    for (Entry& entry : mGroups)
    {
        delete entry.second;
    }
    // Emptying the list keeps the destructor's call from deleting the same objects twice.
    mGroups.clear();
}
