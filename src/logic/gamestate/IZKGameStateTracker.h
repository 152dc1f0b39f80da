#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

class IZKGameStateOperator;

// The game-state variables of one data source, with the operators that change them. Every change
// is reported through variableUpdated, which records it with a change manager; observers are
// woken later, at that manager's update.
class IZKGameStateTracker
{
public:
    virtual ~IZKGameStateTracker() = default;
    // version: that of the saved data; 0 with an empty map when nothing was saved.
    virtual void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) = 0;
    virtual void saveToPropertyMap(IZKPropertyMap& map) = 0;
    // The tracker's own map, never a copy; null only when no memory could be had.
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getGameStateVariables() const = 0;
    // Takes ownership; a null operator is ignored.
    virtual void addOperator(IZKGameStateOperator* op) = 0;
    // Assigns value to the variable (adding a copy when absent) and reports the change, also when
    // the value was already there.
    virtual void setVariable(ZKPropertyKey const& key, ZKPropertyValue const& value) = 0;
    virtual ZKURefCountedPtr<IZKPropertyMap> getNonConstGameStateVariables() = 0;
    virtual void variableUpdated(ZKPropertyKey const& key) = 0;

    // The stored payload read as T (int, unsigned int or float), or fallback when the key is absent.
    template <class T> T getVariable(ZKPropertyKey const& key, T const& fallback) const
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const variables = getGameStateVariables();
        return variables ? variables->getPropertyConst<T>(key, fallback) : fallback;
    }
    // Overwrites the stored payload in place, whatever its type, or adds a T; then reports the change.
    template <class T> void setVariable(ZKPropertyKey const& key, T const& value)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const variables = getNonConstGameStateVariables())
        {
            ZKPropertyValue& stored = (*variables)[key];
            bool const inPlace = stored.getBaseValue() != nullptr && stored.set(value);
            ZKPropertyValue* const created =
                inPlace ? nullptr
                        : ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketLoading, value);
            if (created != nullptr)
            {
                variables->addProperty(key, created);
            }
        }
        variableUpdated(key);
    }
};
