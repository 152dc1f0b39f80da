#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IQXEntityInstanceDataLoadCompleter;
class IZKCallback;
class IZKPropertyMap;
class IZKPropertyVector;

// Prepares the entity instances of the setting being loaded: loads the packfiles they need before
// they are made, has the completer complete their data, prepares each one and calls back. With
// nothing to load it calls back before returning.
class IQXSettingEntityPreparer
{
public:
    virtual ~IQXSettingEntityPreparer() = default;
    virtual void prepareEntities(IZKCallback& callback, ZKURefCountedPtr<IZKPropertyVector> entities,
                                 IQXEntityInstanceDataLoadCompleter& completer) = 0;
    virtual void prepare(IZKPropertyMap const& instance) = 0;
    // Between settings; a preparation under way is abandoned and never calls back.
    virtual void reset() = 0;
};
