#pragma once
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeStringToken.h"

class ZKString;

// Where the game starts: a setting (by its lower-cased wide name) and an instance of it (by name, in
// the case it was typed).
class ZKStartupLocation
{
public:
    // Stored converted to wide characters and lower-cased.
    void setSettingName(ZKString const& name);
    void setInstanceName(ZKStringToken const& name) { mInstanceName = name; }

    ZKUnicodeStringToken const& getSettingName() const { return mSettingName; }
    ZKStringToken const& getInstanceName() const { return mInstanceName; }
    // True when either name is given.
    bool isValid() const { return !mSettingName.getStr().empty() || !mInstanceName.empty(); }

private:
    ZKUnicodeStringToken mSettingName;
    ZKStringToken mInstanceName;
};
