#pragma once

class IZKPropertyMap;
class ZKRLightRig;

// Fills a rig from a property map embedded in a place's description: one unnamed light whose
// "LightList" entries are its times of day 0, 1, 2, ... in order.
class ZKRLightrigPropertyMapLoader
{
public:
    // Without a "LightList" vector the rig is left empty. "Default" names the time of day (and
    // light) made current, while the lighting shows time 0.
    static void load(IZKPropertyMap const& map, ZKRLightRig& rig);
};
