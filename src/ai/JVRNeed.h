#pragma once

class IZKUTimekeeper;

// One of an animal's needs: a value in 0..1, held in the animal's variable table, that drifts
// toward its rest value at its rate per second and never past it.
class JVRNeed
{
public:
    // Closer than this to its rest value, a need stays where it is.
    static constexpr float kEpsilon = 0.0055f;

    // value is the table's own entry; the need reads and writes it in place.
    JVRNeed(IZKUTimekeeper const& time, float restValue, float rate, float& value)
        : mTime(time), mRestValue(restValue), mRate(rate), mValue(value)
    {
    }
    virtual ~JVRNeed() = default;
    JVRNeed(JVRNeed const&) = delete;
    JVRNeed& operator=(JVRNeed const&) = delete;

    // One frame's drift.
    virtual void update();
    // Adds delta, clamped to 0..1.
    void adjustVal(float delta);
    // Stores value clamped to 0..1.
    void setVal(float value);
    float getVal() const { return mValue; }

private:
    IZKUTimekeeper const& mTime;
    float mRestValue;
    float mRate;
    float& mValue;
};
