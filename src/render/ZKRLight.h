#pragma once

class RALLight;

// An engine light: a device light with its place in the light manager's pool, which is also the
// device light slot it is switched by.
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
    bool mEnabled = false;
    bool mActive = false;
    bool mDirty = true;
};
