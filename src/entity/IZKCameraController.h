#pragma once

// Drives a camera. Controllers that can hand over to a magic moment say so; the others cannot.
class IZKCameraController
{
public:
    virtual ~IZKCameraController() = default;
    virtual bool isSuitableForMagicMoment() const { return false; }
};
