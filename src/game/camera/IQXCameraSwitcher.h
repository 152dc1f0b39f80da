#pragma once

// Moves the current setting's cameras between the default (stage-view) camera and the debug one.
class IQXCameraSwitcher
{
public:
    virtual ~IQXCameraSwitcher() = default;
    virtual void switchToDebugCamera() = 0;
    virtual void switchToStageViewCamera() = 0;
    virtual bool inDebugMode() const = 0;
};
