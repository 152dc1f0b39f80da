/*
 * Reads start-up words from left to right, compares each in lower case, and stores the switches it
 * knows.
 */
#include "game/app/QXStartupArgs.h"

#include "core/string/ZKStaticString.h"

void QXStartupArgs::parseStartupArgs(ZKString const& line)
{
    ZKStringTokenizer::Tokens words;
    ZKStringTokenizer().tokenize(line, ' ', words, false);
    parseStartupArgs(words);
}

void QXStartupArgs::parseStartupArgs(ZKStringTokenizer::Tokens const& words)
{
    for (size_t i = 0; i < words.size(); ++i)
    {
        ZKStaticString<256> word(words[i]);
        word.truncate(255);
        word.toLower();
        bool const hasValue = i + 1 < words.size();
        if (word == "-autoplay")
        {
            mAutoplay = true;
        }
        else if (word == "-memoryintegrity")
        {
            mMemoryIntegrity = true;
        }
        else if (word == "-automate" && hasValue)
        {
            // The value's word is stepped over, so it is not read as a switch: "-automate
            // -autoplay" names the script "-autoplay" and leaves autoplay off. The script name is
            // lower-cased; setting and instance names are passed on as typed.
            mAutomationScriptName = words[++i];
            mAutomationScriptName.toLower();
            mAutomate = true;
        }
        else if (word == "-startupsetting" && hasValue)
        {
            mStartupLocation.setSettingName(words[++i]);
        }
        else if (word == "-startupinstance" && hasValue)
        {
            mStartupLocation.setInstanceName(ZKStringToken(words[++i]));
        }
    }
}
