#pragma once

class IZKPropertyMap;
class ZKPropertyKey;
class ZKString;
class ZKStringToken;
class ZKUVector3;

// How camera data is read: each reader answers true when the key is present with a value of the
// type and writes the output; otherwise it leaves the output as it was. Angles come in degrees and
// sizes in percent.
bool GetProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, float& out);
bool GetProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, ZKUVector3& out);
bool GetProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, ZKString& out);
bool GetProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, ZKStringToken& out);
// The value times factor.
bool GetPropertyWithMultFactor(IZKPropertyMap const& map, ZKPropertyKey const& key, float factor, float& out);
// Degrees, given in radians.
bool GetAngleProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, float& out);
// Percent, given as a fraction.
bool GetPercentageProperty(IZKPropertyMap const& map, ZKPropertyKey const& key, float& out);
