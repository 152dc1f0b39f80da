#pragma once
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbGenerator.h"

#include <string>
#include <vector>

class hkaDefaultAnimationControl;
struct hkaAnimationBinding;

// Plays one clip through an animation control: once (holding the last frame), looping, or back and
// forth. Triggers raise their events when the local time passes them, once per pass. A clip with
// extracted motion moves the character: generate places the output's world-from-model where the
// clip's motion since the last update carries the character from where it stands.
class hkbClipGenerator : public hkbGenerator
{
public:
    enum PlaybackMode
    {
        MODE_SINGLE_PLAY = 0,
        MODE_LOOPING = 1,
        MODE_USER_CONTROLLED = 2,
        MODE_PING_PONG = 3,
    };

    struct Trigger
    {
        hkReal m_localTime = 0.0f;
        hkInt32 m_eventId = -1;
    };

    hkbClipGenerator() = default;
    ~hkbClipGenerator() override;

    std::string m_animationName;
    PlaybackMode m_mode = MODE_LOOPING;
    hkReal m_playbackSpeed = 1.0f;
    std::vector<Trigger> m_triggers;

    // Takes a reference to the control and drops the one it held.
    void setAnimationControl(hkaDefaultAnimationControl* control);
    hkaDefaultAnimationControl* getAnimationControl() const { return m_control; }
    // The clip's length; 0 without a control.
    hkReal getDurationLocalTime() const;
    hkReal getLocalTime() const { return m_localTime; }

    hkbClipGenerator* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;
    void updateSync(hkbContext const& context) override;
    void setLocalTime(hkbContext const& context, hkReal localTime) override;
    bool isValid(char const*& errorString) const override;

private:
    // Null when valid; otherwise the reason.
    char const* findInvalidity() const;
    // A long step wraps at most this many times; the rest of it is dropped.
    static constexpr int kMaxPassesPerUpdate = 64;

    // The control's binding when it has a clip, else null.
    hkaAnimationBinding const* playedBinding() const;
    // The clip's extracted motion from one local time to another.
    void motionBetween(hkReal from, hkReal to, hkQsTransform& out) const;
    // Moves by at most one pass; returns the time left over.
    hkReal advancePass(hkReal remaining, hkReal duration, hkbEventQueue& queue);
    // Raises the triggers between from and to (either order); from itself only at a pass's start.
    void raiseTriggers(hkReal from, hkReal to, hkbEventQueue& queue) const;

    hkaDefaultAnimationControl* m_control = nullptr;
    hkReal m_localTime = 0.0f;
    bool m_backwards = false;
    bool m_atPassStart = true;
    // The motion of the last update up to the start of its latest pass, and where that pass began.
    hkQsTransform m_stepMotion;
    hkReal m_stepFrom = 0.0f;
};
