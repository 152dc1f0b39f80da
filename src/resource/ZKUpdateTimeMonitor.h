#pragma once

// The physics world's record of frame time: the game time and the frame's seconds of the last
// update, and the simulation time still to be stepped in fixed steps of a local length.
class ZKUpdateTimeMonitor
{
public:
    virtual ~ZKUpdateTimeMonitor() = default;
    // Once a frame: worldTime in milliseconds, seconds of the frame, which join the simulation time.
    virtual void updateTimers(unsigned int worldTime, float seconds);
    virtual void setLocalPhysicsTimeStep(float step) { mLocalPhysicsTimeStep = step; }
    // Whether more than one step of simulation time waits. Never while the step is not above 0,
    // so that a fixed-step loop without a step ends.
    virtual bool isTimeForPhysicsUpdate();
    virtual void subtractPhysicsTimeStepFromSimTime() { mSimTime -= mLocalPhysicsTimeStep; }
    virtual float getLocalPhysicsTimeStep() const { return mLocalPhysicsTimeStep; }
    virtual float getSimTime() const { return mSimTime; }
    virtual unsigned int getWorldTime() const { return mWorldTime; }
    virtual float getSecondsPassed() const { return mSecondsPassed; }

private:
    float mSimTime = 0.0f;
    float mLocalPhysicsTimeStep = 0.0f;
    unsigned int mWorldTime = 0;
    float mSecondsPassed = 0.0f;
};
