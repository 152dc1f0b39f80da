/*
 * Typed readers over a property map that share one template; the scaled readers build on the float
 * one. Callers can preload a default, since a failed read leaves it standing.
 */
#include "game/camera/QXCameraProperties.h"

#include "core/math/ZKUVector3.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
template <class T> bool readCameraProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, T& out)
{
    // The pointer tells an absent value from a stored zero, which counts as present.
    T const* const value = map.getPropertyPointerConst<T>(key);
    if (value == nullptr)
    {
        return false;
    }
    out = *value;
    return true;
}
} // namespace

bool GetProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, float& out)
{
    return readCameraProperty(map, key, out);
}

bool GetProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, ZKUVector3& out)
{
    return readCameraProperty(map, key, out);
}

bool GetProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, ZKString& out)
{
    return readCameraProperty(map, key, out);
}

bool GetProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, ZKStringToken& out)
{
    return readCameraProperty(map, key, out);
}

bool GetPropertyWithMultFactor(IZKPropertyMap const& map, ZKPropertyKey const& key, float factor, float& out)
{
    // Read into a local, so out receives nothing but the finished product.
    float value = 0.0f;
    if (!GetProperty(map, key, value))
    {
        return false;
    }
    out = value * factor;
    return true;
}

bool GetAngleProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, float& out)
{
    // The factor is pi / 180, so 90 degrees give about 1.5708.
    return GetPropertyWithMultFactor(map, key, 0.0174533f, out);
}

bool GetPercentageProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, float& out)
{
    // 25 percent gives 0.25.
    return GetPropertyWithMultFactor(map, key, 0.01f, out);
}
