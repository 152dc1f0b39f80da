#pragma once
#include "input/IZKACameraInputState.h"

// The free camera's controls from a player's input state: the direction buttons move it, the
// first stick turns it.
class ZKACameraInputStateGamepad : public IZKACameraInputState
{
public:
    // Radians a frame at full deflection of the stick.
    static constexpr float kRotationScale = 0.04f;

    void updateState(IIALInputState const& input) override { mpInput = &input; }
    bool cameraIsRotating() const override;
    bool isMovingForwards() const override;
    bool isMovingBackwards() const override;
    bool isMovingRight() const override;
    bool isMovingLeft() const override;
    void getCameraRotation(ZKUVector2& rotation) const override;

private:
    bool isDown(unsigned int button) const;

    IIALInputState const* mpInput = nullptr;
};
