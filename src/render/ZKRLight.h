#pragma once

class RALLight;

// An engine light: a device light with its place in the light manager's pool and the device
// light slot the manager last placed it in.
class ZKRLight
{
public:
    ZKRLight() = default;
    ZKRLight(ZKRLight const&) = delete;
    ZKRLight& operator=(ZKRLight const&) = delete;
    virtual ~ZKRLight() = default;

    virtual RALLight* getRALLight() = 0;

    // -1 until the manager adds the light.
    int getIndex() const { return mIndex; }
    void setIndex(int index) { mIndex = index; }
    // The device slot it is written into and switched by; -1 until a light context places it.
    int getSlot() const { return mSlot; }
    void setSlot(int slot) { mSlot = slot; }
    // Set by a light context on every refresh.
    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    // While the manager has it switched on.
    bool isActive() const { return mActive; }
    void setActive(bool active) { mActive = active; }
    // The device light must be written into its slot before it is switched on.
    bool isDirty() const { return mDirty; }
    void setDirty(bool dirty) { mDirty = dirty; }

private:
    int mIndex = -1;
    int mSlot = -1;
    bool mEnabled = false;
    bool mActive = false;
    bool mDirty = true;
};
