#pragma once

class IZKBackdropCameraManager;
class IZKPropertyVisitor;
class ZKIdentifier;
class ZKRLightRig;
class ZKUnicodeStringToken;

// The scenery of a setting: a named group of entities loaded from a description file, with its
// own cameras and light rig.
class IZKBackdrop
{
public:
    virtual ~IZKBackdrop() = default;
    // Becoming main makes its active camera current and the backdrop visible; "MainBackdropChange"
    // is sent on every call.
    virtual void setAsMain(bool main) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const = 0;
    virtual IZKBackdropCameraManager& getCameraManager() = 0;
    // The description file it was loaded from.
    virtual ZKUnicodeStringToken const& getResourceName() const = 0;
    virtual ZKIdentifier const& getName() const = 0;
    // Null when it has none.
    virtual ZKRLightRig* getLightRig() const = 0;
};
