#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkReferencedObject.h"

class hkQsTransform;
struct hkaAnimationBinding;

// Plays one bound clip: local time advanced by playback speed, a number of cycles (-1: endless),
// and a weight eased in and out along cubic curves. The binding must outlive the control.
class hkaDefaultAnimationControl : public hkReferencedObject
{
public:
    enum EaseStatus
    {
        EASING_IN,
        EASED_IN,
        EASING_OUT,
        EASED_OUT,
    };

    // Starts eased in (weight 1) when startEasedIn, else eased out (weight 0).
    explicit hkaDefaultAnimationControl(hkaAnimationBinding const* binding, bool startEasedIn = true,
                                        hkInt32 maxCycles = -1);

    hkaAnimationBinding const* getAnimationBinding() const { return m_binding; }
    hkReal getLocalTime() const { return m_localTime; }
    void setLocalTime(hkReal time);
    hkReal getPlaybackSpeed() const { return m_playbackSpeed; }
    void setPlaybackSpeed(hkReal speed) { m_playbackSpeed = speed; }
    hkInt32 getMaxCycles() const { return m_maxCycles; }
    void setMaxCycles(hkInt32 maxCycles) { m_maxCycles = maxCycles; }
    // Cycles completed forwards and backwards since the start.
    hkInt32 getOverflowCount() const { return m_overflowCount; }
    hkInt32 getUnderflowCount() const { return m_underflowCount; }
    // Ended: the last of its limited cycles is played out and the local time holds at its end.
    bool isFinished() const;

    hkReal getMasterWeight() const { return m_masterWeight; }
    void setMasterWeight(hkReal weight) { m_masterWeight = weight; }
    // Control points of the cubic curves the weight follows over an ease (0 to 1 in time).
    void setEaseInCurve(hkReal y0, hkReal y1, hkReal y2, hkReal y3);
    void setEaseOutCurve(hkReal y0, hkReal y1, hkReal y2, hkReal y3);
    // Starts an ease over duration seconds (0: at the next update) from where the other left the
    // weight; returns the time it takes.
    hkReal easeIn(hkReal duration);
    hkReal easeOut(hkReal duration);
    EaseStatus getEaseStatus() const { return m_easeStatus; }
    hkReal getEaseParameter() const { return m_easeT; }
    // Master weight times the ease curve's value.
    hkReal getWeight() const;

    // Advances local time, cycles and ease by stepDelta seconds of the game.
    void update(hkReal stepDelta);
    // Samples the clip at the local time into the bones of a local pose that its binding names;
    // other bones, and bones at or past numBones, are left as they are.
    void samplePose(hkQsTransform* poseLocal, int numBones) const;
    // The same for float slots.
    void sampleFloatSlots(hkReal* floatSlots, int numFloatSlots) const;

private:
    hkReal duration() const;
    void wrapLocalTime();
    void startEase(hkReal duration, EaseStatus easing, EaseStatus eased, bool fromOther);
    static hkReal bezier(hkReal const* curve, hkReal t);

    hkaAnimationBinding const* m_binding;
    hkReal m_localTime = 0.0f;
    hkReal m_playbackSpeed = 1.0f;
    hkInt32 m_maxCycles;
    hkInt32 m_overflowCount = 0;
    hkInt32 m_underflowCount = 0;
    hkReal m_masterWeight = 1.0f;
    hkReal m_easeInCurve[4] = {0.0f, 0.33f, 0.66f, 1.0f};
    hkReal m_easeOutCurve[4] = {1.0f, 0.66f, 0.33f, 0.0f};
    hkReal m_easeT = 1.0f;
    hkReal m_easeInvDuration = 0.0f;
    EaseStatus m_easeStatus;
};
