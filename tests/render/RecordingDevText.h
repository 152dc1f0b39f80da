/*
 * Stands in for a device text by turning init, addString and the device lost and reset calls into
 * lines of a log that the caller owns. Shutdown, begin and end leave no line, so a log shows what
 * was set up and printed but not how the calls were bracketed.
 */
#pragma once
#include "core/math/ZKUColor.h"
#include "render/device/IRALDevText.h"

#include <string>
#include <vector>

// Writes every call of the device text into a log that outlives it: "red x,y text" for each string.
class RecordingDevText : public IRALDevText
{
public:
    explicit RecordingDevText(std::vector<std::string>& log) : mLog(log) {}

    bool init(char const* name, unsigned int size, int) override
    {
        mLog.push_back("init " + std::string(name) + " " + std::to_string(size));
        mValid = true;
        return true;
    }
    void shutdown() override { mValid = false; }
    bool addString(char const* text, ZKUColor const& colour, int x, int y) override
    {
        // Only kRed gets a prefix; a string in another colour at 10, 20 logs as "10,20 text".
        mLog.push_back(std::string(colour == ZKUColor::kRed ? "red " : "") + std::to_string(x) + "," +
                       std::to_string(y) + " " + text);
        return true;
    }
    bool isValid() const override { return mValid; }
    bool begin() override { return true; }
    bool end() override { return true; }
    bool onDeviceLost() override
    {
        mLog.push_back("lost");
        return true;
    }
    bool onDeviceReset() override
    {
        mLog.push_back("reset");
        return true;
    }

private:
    std::vector<std::string>& mLog;
    bool mValid = false;
};
