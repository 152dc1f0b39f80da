/*
 * Holds lights keyed by time of day and blends them into the values for one moment. Each light row
 * has one key per time of day, at the same index as in the time list, and that list stays sorted
 * by time. Setting the time picks the neighbouring keys and writes the blend into each row's
 * current light and into the common ambient and shadow, while the keys stay as they were.
 * Inserting a light or a new time selects it, and the setters edit the selected entry. Loading and
 * saving match light keys to times by element name.
 */
#include "render/ZKRLightMatrix.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLElement.h"

ZKRMiniDirLight const ZKRLightMatrix::kDefaultDir;
// Shared by all matrices. The diffuse and specular percentages take effect at the next
// interpolation, the ambient one whenever a total ambient is computed.
float ZKRLightMatrix::mGlobalDiffusePercent = 1.0f;
float ZKRLightMatrix::mGlobalSpecularPercent = 1.0f;
float ZKRLightMatrix::mGlobalAmbientPercent = 1.0f;

namespace
{
ZKStringToken const kTodsTag("tods");
ZKStringToken const kLightsTag("lights");
ZKStringToken const kTimeAttrib("t");
ZKStringToken const kAmbientAttrib("ambient");
ZKStringToken const kShadowAttrib("shadow");
ZKStringToken const kDiffuseAttrib("diffuse");
ZKStringToken const kSpecularAttrib("specular");
ZKStringToken const kDirectionAttrib("direction");
ZKStringToken const kIntensityAttrib("intensity");

// The element children of node, in order.
template <class Visit> void forEachElement(ZKUXMLNode const& node, Visit visit)
{
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        if (child->getType() == ZKUXMLNode::ELEMENT)
        {
            visit(*child);
        }
    }
}

// Three floats; the fallback's values when the attribute is missing.
ZKUVector3 readVector(ZKUXMLNode const& node, ZKStringToken const& name, ZKUVector3 const& fallback)
{
    float values[3] = {fallback.x, fallback.y, fallback.z};
    int count = 0;
    node.getAttrFloatVector(name, values, count, 3);
    return {values[0], values[1], values[2]};
}

// r, g and b from three floats, alpha kept from the fallback.
ZKUColor readColour(ZKUXMLNode const& node, ZKStringToken const& name, ZKUColor const& fallback)
{
    ZKUVector3 const rgb = readVector(node, name, ZKUVector3(fallback.r, fallback.g, fallback.b));
    return {rgb.x, rgb.y, rgb.z, fallback.a};
}

void writeColour(ZKUXMLNode& node, ZKStringToken const& name, ZKUColor const& colour)
{
    float const rgb[3] = {colour.r, colour.g, colour.b};
    node.setAttributeFloatVector(name, rgb, 3);
}

ZKUXMLNode* addElement(ZKUXMLNode& parent, char const* tag)
{
    ZKUXMLNode* const element = new (kAllocBucketXML) ZKUXMLElement(ZKStringToken(tag));
    parent.addChild(element);
    return element;
}
} // namespace

// An f of 0 gives a and 1 gives b; f is not clamped, so values outside that range extrapolate.
ZKUColor ZKRLightMatrix::lerp(ZKUColor const& a, ZKUColor const& b, float f)
{
    float const g = 1.0f - f;
    return {a.r * g + b.r * f, a.g * g + b.g * f, a.b * g + b.b * f, a.a * g + b.a * f};
}

ZKUColor ZKRLightMatrix::applyGlobalLightModifier(ZKUColor const& colour, float percent)
{
    if (percent <= 1.0f)
    {
        return {colour.r * percent, colour.g * percent, colour.b * percent, colour.a * percent};
    }
    float const toWhite = percent - 1.0f;
    auto const move = [toWhite](float c) { return c + (1.0f - c) * toWhite; };
    return {move(colour.r), move(colour.g), move(colour.b), move(colour.a)};
}

ZKRTimeOfDay const* ZKRLightMatrix::getTimeOfDay(int index) const
{
    // Doubles as the validity test for the selection, which is -1 when nothing is selected.
    return index >= 0 && index < getNumTimesOfDay() ? &mTimesOfDay[index] : nullptr;
}

ZKRLightMatrix::LightRow const* ZKRLightMatrix::getLightRow(int index) const
{
    return index >= 0 && index < getNumLights() ? &mRows[index] : nullptr;
}

ZKRMiniDirLight const& ZKRLightMatrix::currentOf(int light) const
{
    return light >= 0 && light < getNumLights() ? mRows[light].current : kDefaultDir;
}

// Returns the selected time's own colour, not the blended mShadow.
ZKUColor const& ZKRLightMatrix::getShadowIntensity() const
{
    ZKRTimeOfDay const* const current = getTimeOfDay(mCurrentTOD);
    return current != nullptr ? current->shadow : ZKUColor::kBlack;
}

// The result points into a key vector, so inserting a light or a time may leave it dangling.
ZKRMiniDirLight* ZKRLightMatrix::getCurrent()
{
    if (getLightRow(mCurrentLight) == nullptr || getTimeOfDay(mCurrentTOD) == nullptr)
    {
        return nullptr;
    }
    return &mRows[mCurrentLight].keys[mCurrentTOD];
}

// With duplicate names the first match wins.
int ZKRLightMatrix::lightNameToIndex(char const* name) const
{
    for (int i = 0; i < getNumLights(); ++i)
    {
        if (mRows[i].name == name)
        {
            return i;
        }
    }
    return -1;
}

int ZKRLightMatrix::TODNameToIndex(char const* name) const
{
    for (int i = 0; i < getNumTimesOfDay(); ++i)
    {
        if (mTimesOfDay[i].name == name)
        {
            return i;
        }
    }
    return -1;
}

bool ZKRLightMatrix::setLight(int index)
{
    // A bad index leaves the old selection in place.
    if (getLightRow(index) == nullptr)
    {
        return false;
    }
    mCurrentLight = index;
    return true;
}

bool ZKRLightMatrix::setTOD(int index)
{
    if (getTimeOfDay(index) == nullptr)
    {
        return false;
    }
    mCurrentTOD = index;
    return true;
}

void ZKRLightMatrix::setAmbient(ZKUColor const& colour)
{
    if (getTimeOfDay(mCurrentTOD) != nullptr)
    {
        mTimesOfDay[mCurrentTOD].ambient = colour;
    }
}

void ZKRLightMatrix::setShadowIntensity(ZKUColor const& colour)
{
    if (getTimeOfDay(mCurrentTOD) != nullptr)
    {
        mTimesOfDay[mCurrentTOD].shadow = colour;
    }
}

void ZKRLightMatrix::insertLight(char const* name)
{
    LightRow row;
    row.name = name;
    // A new light starts as a copy of the selected one, else from defaults. Either way it gets one
    // key per time of day, which interpolateLights relies on when it indexes the keys.
    if (LightRow const* const current = getLightRow(mCurrentLight))
    {
        row.keys = current->keys;
    }
    else
    {
        row.keys.assign(mTimesOfDay.size(), kDefaultDir);
    }
    mRows.push_back(row);
    // Gives the new row its blended light for the present time.
    interpolate();
    mCurrentLight = getNumLights() - 1;
}

void ZKRLightMatrix::insertTOD(char const* name, float time)
{
    float const remembered = mTime;
    // Blends at the new time first, so that row.current, mAmbient and mShadow can seed the new
    // key; the remembered time is set again at the end.
    setTimeOfDay(time);
    int from = 0;
    int to = 0;
    float fraction = 0.0f;
    bool const found = getInterpParams(time, from, to, fraction);
    for (ZKRTimeOfDay& existing : mTimesOfDay)
    {
        // Times stay unique: a match only renames the existing key, which keeps its colours and
        // lights.
        if (existing.time == time)
        {
            existing.name = name;
            setTimeOfDay(remembered);
            return;
        }
    }
    // Keeps the times sorted. With keys at 6 and 12, time 9 gives to = 1 and goes in at 1; time 18
    // also gives to = 1 but lies beyond it, so it goes in at 2; time 3 goes in at 0.
    int const position = !found ? 0 : time > mTimesOfDay[to].time ? to + 1 : to;
    ZKRTimeOfDay added;
    added.ambient = mAmbient;
    added.shadow = mShadow;
    added.name = name;
    added.time = time;
    mTimesOfDay.insert(mTimesOfDay.begin() + position, added);
    for (LightRow& row : mRows)
    {
        // Each row needs its key at the same position, or keys and times would no longer line up.
        row.keys.insert(row.keys.begin() + position, row.current);
    }
    mCurrentTOD = position;
    setTimeOfDay(remembered);
}

void ZKRLightMatrix::reset()
{
    mRows.clear();
    mTimesOfDay.clear();
    mCurrentLight = -1;
    mCurrentTOD = -1;
    mTime = -1.0f;
}

void ZKRLightMatrix::setTimeOfDay(float time)
{
    ZKRTimeOfDay const* const current = getTimeOfDay(mCurrentTOD);
    // While snapping, the selected key's time replaces the one asked for, also in the calls
    // insertTOD makes.
    mTime = mSnap && current != nullptr ? current->time : time;
    interpolate();
}

bool ZKRLightMatrix::interpolate()
{
    int from = 0;
    int to = 0;
    float fraction = 0.0f;
    // Without times of day there is nothing to blend, and the last blended values stay.
    if (!getInterpParams(mTime, from, to, fraction))
    {
        return false;
    }
    interpolateLights(from, to, fraction);
    interoplateTOD(from, to, fraction);
    return true;
}

// Blends from the selected time of day to the named one. It leaves mTime alone, so the next
// interpolation by time replaces the result.
bool ZKRLightMatrix::interpolate(float fraction, char const* name)
{
    int const from = mCurrentTOD;
    int const to = TODNameToIndex(name);
    if (to == from || getTimeOfDay(from) == nullptr || getTimeOfDay(to) == nullptr)
    {
        return false;
    }
    // The target is selected at once, so repeating the call with the same name finds from equal to
    // to and returns false.
    mCurrentTOD = to;
    setLight(lightNameToIndex(name));
    interpolateLights(from, to, fraction);
    interoplateTOD(from, to, fraction);
    return true;
}

// Finds the keys around a time. With keys at 6, 12 and 18, time 9 gives keys 0 and 1 with fraction
// (9 - 6) / (12 - 6) = 0.5, and time 12 gives keys 1 and 2 with fraction 0. Times before the first
// key or after the last hold that key; there is no wrap from last to first.
bool ZKRLightMatrix::getInterpParams(float time, int& from, int& to, float& fraction) const
{
    from = 0;
    to = 0;
    fraction = 0.0f;
    int const count = getNumTimesOfDay();
    if (count == 0)
    {
        return false;
    }
    if (time < mTimesOfDay.front().time)
    {
        return true;
    }
    int next = 0;
    // Stops at the first key later than time. A NaN time fails this comparison and the one above,
    // so it ends on the last key.
    while (next < count && !(mTimesOfDay[next].time > time))
    {
        ++next;
    }
    if (next == count)
    {
        from = to = count - 1;
        return true;
    }
    to = next;
    from = next - 1;
    // The time at to is greater than the requested one and the time at from is not, so the divisor
    // is above zero.
    fraction = (time - mTimesOfDay[from].time) / (mTimesOfDay[to].time - mTimesOfDay[from].time);
    return true;
}

void ZKRLightMatrix::interpolateLights(int from, int to, float fraction)
{
    for (LightRow& row : mRows)
    {
        // The global percentages go into the blended light only, so changing them later does not
        // require new keys.
        row.current = ZKRMiniDirLight::interp(row.keys[from], row.keys[to], fraction, mGlobalDiffusePercent,
                                              mGlobalSpecularPercent);
    }
}

void ZKRLightMatrix::interoplateTOD(int from, int to, float fraction)
{
    // Blended without the global ambient percentage, which ZKRLightContext::totalAmbient applies
    // later.
    mAmbient = lerp(mTimesOfDay[from].ambient, mTimesOfDay[to].ambient, fraction);
    mShadow = lerp(mTimesOfDay[from].shadow, mTimesOfDay[to].shadow, fraction);
}

bool ZKRLightMatrix::loadXMLData(ZKUXMLNode const& node)
{
    // The old content goes first, so a false result leaves an empty matrix.
    reset();
    ZKUXMLNode const* const tods = node.getNamedChild(kTodsTag);
    if (tods == nullptr)
    {
        return false;
    }
    // Times must come before lights: insertLight sizes its keys by them, and each light key is
    // looked up by a time's name.
    loadTimesOfDay(*tods);
    if (ZKUXMLNode const* const lights = node.getNamedChild(kLightsTag))
    {
        loadLights(*lights);
    }
    return true;
}

void ZKRLightMatrix::loadTimesOfDay(ZKUXMLNode const& tods)
{
    forEachElement(tods,
                   [this](ZKUXMLNode const& tod)
                   {
                       // A missing time attribute counts as 0. A newly inserted time becomes the
                       // selection, which the two setters below write to.
                       insertTOD(tod.getName().getStr().c_str(), tod.getAttrFloat(kTimeAttrib, 0.0f));
                       setAmbient(readColour(tod, kAmbientAttrib, ZKUColor(0.0f, 0.0f, 0.0f, 1.0f)));
                       setShadowIntensity(readColour(tod, kShadowAttrib, ZKUColor::kBlack));
                   });
}

void ZKRLightMatrix::loadLights(ZKUXMLNode const& lights)
{
    forEachElement(lights,
                   [this](ZKUXMLNode const& light)
                   {
                       // The new row copies the light loaded before it, so a time that this
                       // element omits keeps that light's key; the first light starts from
                       // defaults.
                       insertLight(light.getName().getStr().c_str());
                       forEachElement(light,
                                      [this](ZKUXMLNode const& key)
                                      {
                                          // Elements naming an unknown time are skipped. Otherwise
                                          // both selections are valid, so getCurrent is not null.
                                          // Only the key is written, so the blended light needs
                                          // another interpolation before use.
                                          if (setTOD(TODNameToIndex(key.getName().getStr().c_str())))
                                          {
                                              *getCurrent() = loadLightXMLData(key);
                                          }
                                      });
                   });
}

ZKRMiniDirLight ZKRLightMatrix::loadLightXMLData(ZKUXMLNode const& node)
{
    ZKRMiniDirLight light;
    light.diffuse = readColour(node, kDiffuseAttrib, light.diffuse);
    light.specular = readColour(node, kSpecularAttrib, light.specular);
    light.direction = readVector(node, kDirectionAttrib, light.direction);
    light.direction.safeNormalize();
    light.intensity = node.getAttrFloat(kIntensityAttrib, 1.0f);
    return light;
}

void ZKRLightMatrix::saveLightXMLData(ZKRMiniDirLight const& light, ZKUXMLNode& node)
{
    writeColour(node, kDiffuseAttrib, light.diffuse);
    writeColour(node, kSpecularAttrib, light.specular);
    float const direction[3] = {light.direction.x, light.direction.y, light.direction.z};
    node.setAttributeFloatVector(kDirectionAttrib, direction, 3);
    node.setAttributeFloat(kIntensityAttrib, light.intensity);
}

void ZKRLightMatrix::saveXMLData(ZKUXMLNode* node) const
{
    if (node == nullptr)
    {
        return;
    }
    ZKUXMLNode* const tods = addElement(*node, "tods");
    for (ZKRTimeOfDay const& tod : mTimesOfDay)
    {
        ZKUXMLNode* const element = addElement(*tods, tod.name.c_str());
        element->setAttributeFloat(kTimeAttrib, tod.time);
        writeColour(*element, kAmbientAttrib, tod.ambient);
        writeColour(*element, kShadowAttrib, tod.shadow);
    }
    // Loading accepts a node without a lights element, so none is written for an empty matrix.
    if (mRows.empty())
    {
        return;
    }
    ZKUXMLNode* const lights = addElement(*node, "lights");
    for (LightRow const& row : mRows)
    {
        ZKUXMLNode* const light = addElement(*lights, row.name.c_str());
        for (std::size_t key = 0; key < row.keys.size(); ++key)
        {
            // Keys and times share indices, so each key is saved under the name that loadLights
            // looks up.
            saveLightXMLData(row.keys[key], *addElement(*light, mTimesOfDay[key].name.c_str()));
        }
    }
}
