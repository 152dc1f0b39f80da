/*
 * Turns the children of an XML node into the entries of a property map. The loader manager picks a
 * loader for each child; the loaded values are gathered in a list first and reach the map once the
 * last child is read. The overloads that return a map create it through the factory, fill it and
 * then have its archetypes expanded, in that order. A nested map comes back in through
 * loadProperty, so loading recurses with the XML.
 */
#include "property/xml/ZKPropertyMapLoaderXML.h"

#include "core/file/ZKUResourceNameCollector.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/cache/IZKArchetypeExpander.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace
{
// Keys hash by their interned record.
struct ZKPropertyMapLoaderXMLKeyHash
{
    std::size_t operator()(ZKPropertyKey const& key) const
    {
        // Interned tokens of equal text share one string, so its address is enough to make equal
        // keys hash alike, without reading a character. The order this gives depends on addresses;
        // the table is used for lookups only.
        return std::hash<void const*>{}(&key.getToken().getStr());
    }
};
} // namespace

ZKPropertyMapLoaderXML::ZKPropertyMapLoaderXML(ZKPropertyMapFactory const& factory,
                                               ZKUXMLPropertyLoaderManager const& loaders,
                                               IZKArchetypeExpander* expander,
                                               ZKUResourceNameCollector* collector)
    : mLoaders(loaders), mFactory(factory), mpExpander(expander), mpCollector(collector)
{
}

ZKPropertyMapLoaderXML::~ZKPropertyMapLoaderXML()
{
    // Property-map messages must not read through a loader that is gone.
    if (ZKPropertyMapMessage::sPropertyMapLoaderXML == this)
    {
        ZKPropertyMapMessage::sPropertyMapLoaderXML = nullptr;
    }
    // Of the constructor's arguments only the expander is owned; factory, loaders and collector
    // must outlive this object.
    delete mpExpander;
}

IZKPropertyMap* ZKPropertyMapLoaderXML::loadPropertyMap(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return fillAndExpand(mFactory.createPropertyMap(bucket), ZKUResourceName::sInvalidResourceName, node,
                         bucket);
}

IZKPropertyMap* ZKPropertyMapLoaderXML::loadPropertyMap(ZKUResourceName const& name, ZKUXMLNode const& node,
                                                        eAllocBucket bucket)
{
    return fillAndExpand(mFactory.createPropertyMap(name, bucket), name, node, bucket);
}

IZKPropertyMap* ZKPropertyMapLoaderXML::fillAndExpand(IZKPropertyMap* map, ZKUResourceName const& name,
                                                      ZKUXMLNode const& node, eAllocBucket bucket)
{
    if (map == nullptr)
    {
        return nullptr;
    }
    loadPropertyMap(*map, node, bucket);
    // Callers get the pointer that the expander returns, so they must go on with the result and
    // not with the map passed in. The expander is used without a null check, so the constructor
    // has to be given one.
    return mpExpander->expandArchetypes(map, name);
}

// Files list keys in text order, maps hold them in intern order: adding each property as it is read
// would move the entries after it every time. The properties are gathered in file order, with the
// latest value of each key at hand for the duplicate check, and added at the end in the map's
// order, each after the ones before it. The map ends as if each had been added in turn: the later
// of two values of a key replaces the earlier one.
void ZKPropertyMapLoaderXML::loadPropertyMap(IZKPropertyMap& map, ZKUXMLNode const& node, eAllocBucket bucket)
{
    struct Loaded
    {
        ZKPropertyKey key;
        ZKPropertyValue* value;
    };
    // A sizing hint, not a limit. A node with three childless children counts 4; if all three are
    // XML references they give 6 entries, as each also records its file name, and the containers
    // grow.
    unsigned long const count = countDescendents(node);
    map.reserve(count);
    std::vector<Loaded, ZKAllocator<Loaded, kAllocBucketLoading>> loaded;
    loaded.reserve(count);
    std::unordered_map<ZKPropertyKey, ZKPropertyValue*, ZKPropertyMapLoaderXMLKeyHash, std::equal_to<ZKPropertyKey>,
                       ZKAllocator<std::pair<ZKPropertyKey const, ZKPropertyValue*>, kAllocBucketLoading>>
        latest;
    latest.reserve(count);
    // Keeps both containers in step: loaded holds every value, replaced ones too, so that each is
    // either handed over or deleted at the end, while latest knows just the last value of a key.
    auto const add = [&loaded, &latest](ZKPropertyKey const& key, ZKPropertyValue* value)
    {
        loaded.push_back({key, value});
        latest[key] = value;
    };
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        ZKPropertyKey key;
        ZKPropertyValue* value = nullptr;
        ZKUnicodeString fileName;
        if (!loadSingleProperty(*child, key, value, fileName, bucket))
        {
            continue;
        }
        // The lookup must come before add, or the key would find its own new value. Values read in
        // this call are not in the map yet, so the map is asked only when latest has no entry.
        auto const earlier = latest.find(key);
        mLoaders.checkForDuplicateKey(earlier != latest.end() ? *earlier->second : map[key], key);
        add(key, value);
        if (!fileName.empty())
        {
            ZKPropertyValue* const recorded =
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, fileName);
            if (recorded != nullptr)
            {
                // Goes in without the duplicate check: with two references in one map both names
                // are recorded under this key, and the later one is kept.
                add(kXMLRefFileNameToken, recorded);
            }
            if (mpCollector != nullptr)
            {
                mpCollector->addResourceName(fileName);
            }
        }
    }
    std::sort(loaded.begin(), loaded.end(), [](Loaded const& a, Loaded const& b) { return a.key < b.key; });
    for (Loaded const& entry : loaded)
    {
        // The sort may leave equal keys in either order, so the pointer decides. If a key was read
        // with 5 and then with 7, latest points to the 7: that one is added, and the 5, which the
        // map never received, is deleted here.
        if (latest.at(entry.key) == entry.value)
        {
            map.addProperty(entry.key, entry.value);
        }
        else
        {
            delete entry.value;
        }
    }
}

ZKPropertyValue* ZKPropertyMapLoaderXML::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    IZKPropertyMap* const map = loadPropertyMap(node, bucket);
    if (map == nullptr)
    {
        return nullptr;
    }
    // The map arrives with no reference taken; the smart pointer takes the first one.
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket,
                                                                  ZKURefCountedPtr<IZKPropertyMap>(map));
}

unsigned long ZKPropertyMapLoaderXML::countDescendents(ZKUXMLNode const& node) const
{
    unsigned long count = 1;
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        count += countDescendents(*child);
    }
    return count;
}

bool ZKPropertyMapLoaderXML::loadSingleProperty(ZKUXMLNode const& node, ZKPropertyKey& key,
                                                ZKPropertyValue*& value, ZKUnicodeString& fileName,
                                                eAllocBucket bucket)
{
    ZKPropertyType type = kPropertyType_Unknown;
    // Besides choosing the loader, this call fills in type and key, which the steps below and the
    // caller rely on.
    IZKPropertyLoaderXML* const loader = mLoaders.getLoader(node, &type, &key);
    if (loader == nullptr)
    {
        return false;
    }
    value = loader->loadProperty(node, bucket);
    if (value == nullptr)
    {
        return false;
    }
    // For other types fileName stays as the caller passed it, and the caller takes an empty name
    // to mean "no reference".
    if (type == kPropertyType_XMLRef)
    {
        node.getAttrUnicodeString(fileName, ZKPropertyXML::kValString, ZKUnicodeString::kEmpty);
    }
    return true;
}
