#pragma once

// Whether an interaction's input happened this frame; asked once a frame.
class IZKInteractionInput
{
public:
    virtual ~IZKInteractionInput() = default;
    virtual bool checkInputHappened() = 0;
};
