/*
 * Builds the set of interpreters that decides when a player throws. All of them are made from the
 * same property map, and the order of adding is their priority, since the set ends its pass at the
 * first throw.
 */
#include "game/tools/QXThrowInterpreterFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXSimultaneousThrowInterpreters.h"
#include "game/tools/QXThrowInterpreterAccelStrengthOnly.h"
#include "game/tools/QXThrowInterpreterMouse.h"
#include "game/tools/QXThrowInterpreterPointDirection.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

namespace
{
constexpr eAllocBucket kQXThrowInterpreterFactoryBucket = static_cast<eAllocBucket>(13);
} // namespace

IQXThrowInterpreter* QXThrowInterpreterFactory::createThrowInterpreter(ZKURefCountedPtr<IZKPropertyMap> const& data,
                                                                       IIALInputState const& state, int player) const
{
    // The interpreters need a real map, so null data becomes an empty one, in which each key falls
    // back to its default.
    ZKURefCountedPtr<IZKPropertyMap> const map =
        data ? data : ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kQXThrowInterpreterFactoryBucket));
    auto* const set = new (kQXThrowInterpreterFactoryBucket) QXSimultaneousThrowInterpreters;
    if (set == nullptr || !map)
    {
        // Without a map the set is returned empty and never throws; without a set the caller gets
        // null and must check for it.
        return set;
    }
    // This one reports a throw whenever neither of its buttons is down, so the two after it are
    // updated only in frames in which it is held.
    set->addThrowInterpreter(new (kQXThrowInterpreterFactoryBucket) QXThrowInterpreterMouse(map, state, mTime));
    // Passing the map by plain reference is enough: this interpreter reads its numbers while it is
    // constructed and keeps no reference to the map.
    set->addThrowInterpreter(new (kQXThrowInterpreterFactoryBucket)
                                 QXThrowInterpreterPointDirection(*map, state, mTime, mWindow));
    set->addThrowInterpreter(new (kQXThrowInterpreterFactoryBucket)
                                 QXThrowInterpreterAccelStrengthOnly(mBus, map, state, mTime, mWindow, mFreezer, player));
    return set;
}
