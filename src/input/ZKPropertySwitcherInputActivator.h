#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "input/IZKAInputHandler.h"
#include "property/keys/ZKPropertyKey.h"

class IZKPropertyMap;
class ZKPropertyValue;

// While live, one key of a shared map holds a value of the switcher's; when it stops, the key gets
// back what it held when the switcher was built. A key missing then is never touched.
class ZKPropertySwitcherInputActivator : public IZKAInputHandler
{
public:
    // Takes ownership of value.
    ZKPropertySwitcherInputActivator(ZKURefCountedPtr<IZKPropertyMap> const& map, ZKPropertyKey const& key,
                                     ZKPropertyValue* value);
    ~ZKPropertySwitcherInputActivator() override;
    ZKPropertySwitcherInputActivator(ZKPropertySwitcherInputActivator const&) = delete;
    ZKPropertySwitcherInputActivator& operator=(ZKPropertySwitcherInputActivator const&) = delete;

    void activate() override;
    void deactivate() override;
    void update() override {}

private:
    void assign(ZKPropertyValue const* value);

    ZKURefCountedPtr<IZKPropertyMap> mMap;
    ZKPropertyKey mKey;
    ZKPropertyValue* mpValue;
    ZKPropertyValue* mpRestore;
};
