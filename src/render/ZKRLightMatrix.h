#pragma once
#include "core/math/ZKUColor.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "render/ZKRMiniDirLight.h"
#include "render/ZKRTimeOfDay.h"

#include <vector>

class ZKUXMLNode;

// The lighting of a place as a table: one row per named directional light, one column per named
// time of day (kept in ascending time). Setting the time interpolates, between the two
// neighbouring columns, the ambient and shadow colours and one current light per row.
//
// Every out-of-range index is answered with the default light, false or no change.
class ZKRLightMatrix
{
public:
    struct LightRow
    {
        // One per time of day, in their order.
        std::vector<ZKRMiniDirLight, ZKAllocator<ZKRMiniDirLight, eAllocBucket(13)>> keys;
        ZKString name;
        // Interpolated for the current time.
        ZKRMiniDirLight current;
    };

    static ZKRMiniDirLight const kDefaultDir;
    // Applied to the interpolated colours by applyGlobalLightModifier; 1 leaves them as they are.
    static float mGlobalDiffusePercent;
    static float mGlobalSpecularPercent;
    static float mGlobalAmbientPercent;

    ZKRLightMatrix() = default;
    ZKRLightMatrix(ZKRLightMatrix const&) = default;
    ZKRLightMatrix& operator=(ZKRLightMatrix const&) = delete;
    virtual ~ZKRLightMatrix() = default;

    // The matrix has nothing to refresh; the light context turns it into device lights.
    virtual bool refresh() { return true; }
    virtual void loadFromXML(ZKUXMLNode const& node) { loadXMLData(node); }
    virtual void saveToXML(ZKUXMLNode* node) const { saveXMLData(node); }
    // Writes "tods" and, when there are lights, "lights" as children of node (nothing for null).
    virtual void saveXMLData(ZKUXMLNode* node) const;
    // Replaces the matrix by node's "tods" and "lights" children; false, and empty, without "tods".
    // Unknown elements are skipped and missing attributes take their defaults.
    virtual bool loadXMLData(ZKUXMLNode const& node);

    int getNumLights() const { return static_cast<int>(mRows.size()); }
    int getNumTimesOfDay() const { return static_cast<int>(mTimesOfDay.size()); }
    ZKRTimeOfDay const* getTimeOfDay(int index) const;
    LightRow const* getLightRow(int index) const;
    ZKUColor const& interpAmbient() const { return mAmbient; }
    ZKUColor const& interpDiffuse(int light) const { return currentOf(light).diffuse; }
    ZKUColor const& interpSpecular(int light) const { return currentOf(light).specular; }
    ZKUVector3 const& interpDirection(int light) const { return currentOf(light).direction; }
    float interpIntensity(int light) const { return currentOf(light).intensity; }
    // The shadow colour of the current time of day; black when there is none.
    ZKUColor const& getShadowIntensity() const;
    // The key of the current light at the current time of day, for editing; null when either is
    // missing.
    ZKRMiniDirLight* getCurrent();
    // The first exact match, else -1.
    int lightNameToIndex(char const* name) const;
    int TODNameToIndex(char const* name) const;
    int getCurrentLightIndex() const { return mCurrentLight; }
    int getCurrentTODIndex() const { return mCurrentTOD; }
    float getCurrentTime() const { return mTime; }

    bool setLight(int index);
    bool setTOD(int index);
    void setSnap(bool snap) { mSnap = snap; }
    // Into the current time of day; nothing without one.
    void setAmbient(ZKUColor const& colour);
    void setShadowIntensity(ZKUColor const& colour);
    // A new row, the current one from now on, whose keys copy the current row's (or are defaults).
    void insertLight(char const* name);
    // A new time of day at time holding the lighting interpolated there, so that the lighting stays
    // as it was; at the time of an existing one, that one is renamed instead.
    void insertTOD(char const* name, float time);
    // At time 0, 1, 2, ... in order of insertion.
    void insertAtEndTOD(char const* name) { insertTOD(name, static_cast<float>(mTimesOfDay.size())); }
    void reset();

    // Interpolates for time (or, while snapping, the current time of day's time).
    void setTimeOfDay(float time);
    // Interpolates for the current time; false without times of day.
    bool interpolate();
    // Blends by fraction from the current time of day to the one named, which becomes current with
    // the light of the same name; the time stays. False, changing nothing, when the name is the
    // current time of day's or either is unknown.
    bool interpolate(float fraction, char const* name);

    static ZKRMiniDirLight loadLightXMLData(ZKUXMLNode const& node);
    static void saveLightXMLData(ZKRMiniDirLight const& light, ZKUXMLNode& node);
    // Scales every component by percent up to 1; above it, moves them towards 1 by percent - 1.
    static ZKUColor applyGlobalLightModifier(ZKUColor const& colour, float percent);
    // a (1 - f) + b f on all four components.
    static ZKUColor lerp(ZKUColor const& a, ZKUColor const& b, float f);

private:
    using Rows = std::vector<LightRow, ZKAllocator<LightRow, eAllocBucket(43)>>;
    using TimesOfDay = std::vector<ZKRTimeOfDay, ZKAllocator<ZKRTimeOfDay, eAllocBucket(43)>>;

    ZKRMiniDirLight const& currentOf(int light) const;
    // The neighbouring times of day of time and the fraction between them; false without any.
    bool getInterpParams(float time, int& from, int& to, float& fraction) const;
    void interpolateLights(int from, int to, float fraction);
    void interoplateTOD(int from, int to, float fraction);
    void loadTimesOfDay(ZKUXMLNode const& tods);
    void loadLights(ZKUXMLNode const& lights);

    ZKUColor mAmbient{0.0f, 0.0f, 0.0f, 1.0f};
    ZKUColor mShadow = ZKUColor::kBlack;
    float mTime = 0.0f;
    int mCurrentLight = -1;
    int mCurrentTOD = -1;
    bool mSnap = false;
    Rows mRows;
    TimesOfDay mTimesOfDay;
};
