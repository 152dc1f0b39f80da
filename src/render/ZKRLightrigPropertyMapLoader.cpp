/*
 * Builds a rig's lighting from a property map instead of XML. load empties the rig, adds a single
 * light row, lets loadEntry append one time of day per list entry, and finally selects the current
 * entries and interpolates. The helpers write through the rig's current light and time of day, so
 * each insertion has to come before the values meant for it.
 */
#include "render/ZKRLightrigPropertyMapLoader.h"

#include "property/keys/ZKUPropKeys.h"
#include "render/ZKRLightRig.h"
#include "render/model/ZKRPropKeys.h"
#include "render/model/ZKRPropertyMapElements.h"

namespace
{
ZKStringToken const kDirectional("Directional");

ZKUColor colourOf(IZKPropertyMap const& map, ZKPropertyKey const& key, ZKUVector3 const& fallback)
{
    ZKUVector3 const& rgb = map.getVector3(key, fallback);
    return {rgb.x, rgb.y, rgb.z, 1.0f};
}

// The entry's time of day, appended and made current, and for a directional entry the light's key
// there.
void loadEntry(IZKPropertyMap const& entry, ZKRLightRig& rig)
{
    // The new time of day starts with the lighting interpolated at its time, so an entry that is
    // not directional keeps that light key and sets only its ambient and shadow colours.
    rig.insertAtEndTOD(entry.getStringToken(kLightNameToken, ZKStringToken::sEmptyString).getStr().c_str());
    rig.setAmbient(colourOf(entry, kLightAmbientColorToken, ZKUVector3(0, 0, 0)));
    rig.setShadowIntensity(colourOf(entry, kLightShadowColorToken, ZKUVector3(0, 0, 0)));
    ZKRMiniDirLight* const key = rig.getCurrent();
    if (key == nullptr || entry.getStringToken(kLightTypeToken, kDirectional) != kDirectional)
    {
        return;
    }
    // Missing properties fall back to a white light of intensity 1 shining straight down.
    key->diffuse = colourOf(entry, kLightDiffuseColorToken, ZKUVector3(1, 1, 1));
    key->specular = colourOf(entry, kLightSpecularColorToken, ZKUVector3(1, 1, 1));
    key->direction = entry.getVector3(kLightDirectionToken, ZKUVector3(0, -1, 0));
    key->direction.safeNormalize();
    key->intensity = entry.getFloat(kLightIntensityToken, 1.0f);
}
} // namespace

void ZKRLightrigPropertyMapLoader::load(IZKPropertyMap const& map, ZKRLightRig& rig)
{
    rig.reset();
    if (!map.getPropertyVector(kLightListToken, nullptr))
    {
        return;
    }
    // The row has to exist before the entries are read, or getCurrent would find no key to fill.
    rig.insertLight("");
    forEachMapElement(map, kLightListToken, [&rig](IZKPropertyMap const& entry) { loadEntry(entry, rig); });
    char const* const current =
        map.getStringToken(kDefaultToken, ZKStringToken::sEmptyString).getStr().c_str();
    // An unknown name gives index -1, which setTOD and setLight answer with no change, so the
    // selection left by the insertions stands.
    rig.setTOD(rig.TODNameToIndex(current));
    rig.setLight(rig.lightNameToIndex(current));
    rig.setTimeOfDay(0.0f);
    rig.refresh();
}
