#pragma once

// A shared on/off switch: its owner sets it, the objects given it read it.
class ZKEnabler
{
public:
    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }

private:
    bool mEnabled = false;
};
