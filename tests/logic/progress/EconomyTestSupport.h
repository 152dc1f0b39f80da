#pragma once
// Shared pieces of the economy tests: entries of unlock data built in code, lists of them, token
// constants served from a map, and the ids carried by the messages sent.
#include "logic/tasks/TaskSystemTestSupport.h"
#include "logic/tasks/TaskTestSupport.h"
#include "support/RecordingErrorHandler.h"

#include <string>
#include <vector>

class EconomyTest : public EntityTest
{
protected:
    EconomyTest()
    {
        ZKURefCountedPtr<IZKPropertyMap> const constants = newMap();
        constants->setProperty(k("Free"), 0u, kAllocBucketGeneral);
        constants->setProperty(k("Price"), 7u, kAllocBucketGeneral);
        mResources.add(u"Economy/TokenConstants.pmp", constants);
        mTokenConstants.initializeTokenConstants(mResources);
    }

    static ZKPropertyKey k(char const* text) { return ZKPropertyKey(ZKStringToken(text)); }
    template <class T> static ZKPropertyValue* value(T const& payload)
    {
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, payload);
    }
    // An entry of unlock data: "UnlockableID" and, where given, the requirement, the cost's key
    // and the parent.
    ZKURefCountedPtr<IZKPropertyMap> entry(char const* unlockable, char const* requirement = nullptr,
                                           char const* costKey = nullptr, char const* parent = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (unlockable != nullptr)
        {
            map->setProperty(kUnlockableIDToken, id(unlockable), kAllocBucketGeneral);
        }
        if (requirement != nullptr)
        {
            map->setProperty(kUnlockRequirementToken, id(requirement), kAllocBucketGeneral);
        }
        if (costKey != nullptr)
        {
            map->setProperty(kTokenCostKeyToken, k(costKey), kAllocBucketGeneral);
        }
        if (parent != nullptr)
        {
            map->setProperty(kParentIDToken, id(parent), kAllocBucketGeneral);
        }
        return map;
    }
    static ZKURefCountedPtr<IZKPropertyVector>
    list(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> maps)
    {
        ZKURefCountedPtr<IZKPropertyVector> const out(new ZKPropertyVector);
        for (ZKURefCountedPtr<IZKPropertyMap> const& map : maps)
        {
            out->addProperty(kPropertyType_propertymap, value(map));
        }
        return out;
    }
    // A save map holding the ids under the key, a number where an id is "#".
    ZKURefCountedPtr<IZKPropertyMap> saved(ZKPropertyKey const& key, std::initializer_list<char const*> ids)
    {
        ZKURefCountedPtr<IZKPropertyVector> const out(new ZKPropertyVector);
        for (char const* text : ids)
        {
            if (std::string(text) == "#")
            {
                out->addProperty(kPropertyType_int, value(5));
            }
            else
            {
                out->addProperty(kPropertyType_Identifier, value(id(text)));
            }
        }
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(key, out, kAllocBucketGeneral);
        return map;
    }
    // The ids a save map holds under the key, in order.
    static std::vector<std::string> savedIDs(IZKPropertyMap const& map, ZKPropertyKey const& key)
    {
        std::vector<std::string> out;
        if (ZKURefCountedPtr<IZKPropertyVector> const ids = map.getPropertyVector(key, nullptr))
        {
            for (PropertyTypeValuePair const& element : *ids)
            {
                out.emplace_back(element.value->get<ZKIdentifier>().getToken().getStr().c_str());
            }
        }
        return out;
    }
    // The "UnlockableID" of each message sent, in order.
    static std::vector<std::string> unlockedIDs(SentMaps const& sent)
    {
        std::vector<std::string> out;
        for (auto const& [type, map] : sent.sent)
        {
            out.emplace_back(
                map->getPropertyConst<ZKIdentifier>(kUnlockableIDToken).getToken().getStr().c_str());
        }
        return out;
    }

    MapResourceManager mResources;
    ZKATokenConstants mTokenConstants;
    RecordingErrorHandler mErrors;
};
