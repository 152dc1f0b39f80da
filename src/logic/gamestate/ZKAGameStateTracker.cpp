/*
 * Holds the variables of one data source and announces each change to the change manager.
 * Operators added here get a pointer back to the tracker, through which they can read and write
 * variables. A write goes through setVariable, which stores the value and then calls
 * variableUpdated. Code that changes the map directly through getNonConstGameStateVariables has to
 * call variableUpdated itself, or observers are not told.
 */
#include "logic/gamestate/ZKAGameStateTracker.h"

#include "logic/gamestate/IZKGameStateOperator.h"
#include "logic/gamestate/ZKObservablePropertyKey.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapFactory.h"

namespace
{
ZKURefCountedPtr<IZKPropertyMap> newVariables()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}
} // namespace

ZKAGameStateTracker::ZKAGameStateTracker(ZKDataSourceType source, IZKChangeManager& changeManager)
    : ZKAGameStateTracker(source, changeManager, newVariables())
{
}

ZKAGameStateTracker::ZKAGameStateTracker(ZKDataSourceType source, IZKChangeManager& changeManager,
                                         ZKURefCountedPtr<IZKPropertyMap> variables)
    : mVariables(std::move(variables)), mChangeManager(changeManager), mSource(source)
{
}

// The body runs before the members are destroyed, so the operators go while the variables they may
// refer to still exist.
ZKAGameStateTracker::~ZKAGameStateTracker()
{
    for (IZKGameStateOperator* op : mOperators)
    {
        delete op;
    }
}

void ZKAGameStateTracker::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Replaced before the version is checked, so an old save or one without the data leaves an
    // empty map and not the previous variables. The saved entries are copied in, so the tracker
    // does not adopt the saved map itself.
    mVariables = newVariables();
    ZKURefCountedConstPtr<IZKPropertyMap> const saved = map.getPropertyMapConst(kGameStateTrackingDataToken);
    if (version >= 3 && saved && mVariables)
    {
        ZKPropertyCopierVisitorShallow copier(*mVariables);
        saved->acceptPropertyVisitor(copier);
    }
}

void ZKAGameStateTracker::saveToPropertyMap(IZKPropertyMap& map)
{
    map.addProperty(kGameStateTrackingDataToken,
                    ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketLoading, mVariables));
}

void ZKAGameStateTracker::addOperator(IZKGameStateOperator* op)
{
    // Null is what the operator factory returns for a description it cannot build.
    if (op == nullptr)
    {
        return;
    }
    op->setTracker(this);
    mOperators.push_back(op);
}

void ZKAGameStateTracker::setVariable(ZKPropertyKey const& key, ZKPropertyValue const& value)
{
    if (mVariables)
    {
        ZKPropertyValue& stored = (*mVariables)[key];
        // A null base value means the key holds nothing yet, so a new value is created and added;
        // otherwise the existing one is assigned in place.
        if (stored.getBaseValue() != nullptr)
        {
            stored = value;
        }
        else if (ZKPropertyValue* const copy =
                     ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, value))
        {
            mVariables->addProperty(key, copy);
        }
    }
    // Not compared with the old value: setting a variable to what it already holds notifies as
    // well.
    variableUpdated(key);
}

void ZKAGameStateTracker::variableUpdated(ZKPropertyKey const& key)
{
    // A temporary observable is enough, because ZKAGameStateChangeManager copies the source and
    // key out of it and keeps no pointer.
    ZKObservablePropertyKey(mChangeManager, mSource, key).notify();
}
