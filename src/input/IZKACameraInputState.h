#pragma once

class IIALInputState;
class ZKUVector2;

// The camera buttons and stick of a player's input, read once a frame from the input state.
class IZKACameraInputState
{
public:
    virtual ~IZKACameraInputState() = default;
    virtual void updateState(IIALInputState const& input) = 0;
    virtual bool cameraIsRotating() const = 0;
    virtual bool isMovingForwards() const = 0;
    virtual bool isMovingBackwards() const = 0;
    virtual bool isMovingRight() const = 0;
    virtual bool isMovingLeft() const = 0;
    // Yaw (x) and pitch (y) of this frame.
    virtual void getCameraRotation(ZKUVector2& rotation) const = 0;
};
