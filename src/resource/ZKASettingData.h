#pragma once

class IZKPropertyMap;

// What a setting keeps in its saved data: whether it has been run.
class ZKASettingData
{
public:
    bool getHasBeenRun() const { return mHasBeenRun; }
    void setHasBeenRun(bool hasBeenRun) { mHasBeenRun = hasBeenRun; }

    // Under SettingHasBeenRun, in place when the map holds the key already.
    void writeToPropertyMap(IZKPropertyMap& map) const;
    // A map without SettingHasBeenRun keeps the current flag.
    void readFromPropertyMap(IZKPropertyMap const& map);

private:
    bool mHasBeenRun = false;
};
