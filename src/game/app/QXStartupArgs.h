#pragma once
#include "core/string/ZKString.h"
#include "core/string/ZKStringTokenizer.h"
#include "resource/ZKStartupLocation.h"

// The switches a developer can give the program at start. The shipped program parses an empty line,
// so every switch is off.
class QXStartupArgs
{
public:
    // Splits the line at spaces and parses the words.
    void parseStartupArgs(ZKString const& line);
    // Switches are recognised in any case: "-autoplay", "-automate <script>", "-memoryintegrity",
    // "-startupsetting <setting>", "-startupinstance <instance>". Other words are ignored; a
    // switch that needs a value and has none sets nothing.
    void parseStartupArgs(ZKStringTokenizer::Tokens const& words);

    ZKString const& getAutomationScriptName() const { return mAutomationScriptName; }
    bool getAutomate() const { return mAutomate; }
    bool getToolStartup() const { return mToolStartup; }
    bool getAutoplay() const { return mAutoplay; }
    bool getMemoryIntegrity() const { return mMemoryIntegrity; }
    ZKStartupLocation const& getStartupLocation() const { return mStartupLocation; }

private:
    ZKString mAutomationScriptName = ZKString::kEmpty;
    bool mAutomate = false;
    bool mToolStartup = false;
    bool mAutoplay = false;
    bool mMemoryIntegrity = false;
    ZKStartupLocation mStartupLocation;
};
