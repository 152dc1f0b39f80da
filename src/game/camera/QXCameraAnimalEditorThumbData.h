#pragma once
#include "game/camera/QXCameraTransitionEssentials.h"

class QXBackdropCameraManager;
class ZKString;

// The placement of one snapshot or view camera of an animal-editor backdrop, found by name once.
class QXCameraAnimalEditorThumbData
{
public:
    // The name is held by reference: it lives as long as the controller that holds both.
    explicit QXCameraAnimalEditorThumbData(ZKString const& name) : mName(name) {}

    void init(QXBackdropCameraManager& cameras);
    // Null when the camera was not found.
    QXCameraTransitionEssentials const* getData() const { return mFound ? &mPlacement : nullptr; }
    ZKString const& getName() const { return mName; }

private:
    ZKString const& mName;
    QXCameraTransitionEssentials mPlacement;
    bool mFound = false;
};
