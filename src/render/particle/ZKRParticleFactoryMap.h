#pragma once
#include "core/math/ZKUHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"

#include <map>
#include <utility>
#include <strings.h>

// What the emitter, modifier and renderer factories share: kinds by type number in a map the
// particle manager owns, and the kind an element of a particle-system file names.
template <class IFactory> class ZKRParticleFactoryMap
{
public:
    using Map = std::map<int, IFactory const*>;

    // A number already present keeps its first factory.
    static void add(Map* map, IFactory const* factory)
    {
        if (map != nullptr && factory != nullptr)
        {
            map->emplace(factory->getType(), factory);
        }
    }
    static IFactory const* get(Map const* map, int type)
    {
        if (map == nullptr)
        {
            return nullptr;
        }
        auto const found = map->find(type);
        return found != map->end() ? found->second : nullptr;
    }
    // The element's "type", or when it has none the kind whose name equals its "name" without
    // regard to case (the lowest number first); -1 when neither names a kind.
    static int readType(Map const* map, ZKUXMLNode const* node)
    {
        static ZKStringToken const sType("type");
        static ZKStringToken const sName("name");
        int const type = node->getAttrInt(sType, -1);
        if (type != -1 || map == nullptr)
        {
            return type;
        }
        char const* const name = node->getAttr(sName, "");
        if (name[0] == '\0')
        {
            return -1;
        }
        for (auto const& [number, factory] : *map)
        {
            if (strcasecmp(factory->getName(), name) == 0)
            {
                return number;
            }
        }
        return -1;
    }
    static ZKUHandle readHandle(ZKUXMLNode const* node)
    {
        static ZKStringToken const sHandle("handle");
        return static_cast<ZKUHandle>(node->getAttrUInt(sHandle, 0xFFFFFFFFu));
    }
};

// A factory of a kind that cannot be made: it names the kind and makes nothing.
template <class IFactory, class Kind> class ZKRParticlePureFactory : public IFactory
{
public:
    explicit ZKRParticlePureFactory(char const* name) : mName(name) {}
    char const* getName() const override { return mName; }
    decltype(std::declval<IFactory const&>().create()) create() const override { return nullptr; }
    int getType() const override { return Kind::getStaticType(); }

private:
    char const* mName;
};

// A factory that makes kinds of its type in the particles' bucket.
template <class IFactory, class Kind> class ZKRParticleKindFactory final : public ZKRParticlePureFactory<IFactory, Kind>
{
public:
    using ZKRParticlePureFactory<IFactory, Kind>::ZKRParticlePureFactory;
    decltype(std::declval<IFactory const&>().create()) create() const override
    {
        return new (static_cast<eAllocBucket>(41)) Kind;
    }
};
