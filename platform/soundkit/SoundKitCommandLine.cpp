/*
 * Scans the program's arguments for two sound switches and keeps them in process-wide variables,
 * which the getters below read, so the arguments have to be read before either getter is asked.
 */
#include "soundkit/SoundKitCommandLine.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
std::string sSoundKitAudioOut;
bool sSoundKitNoAudio = false;
} // namespace

bool SoundKitStandInReadCommandLine(int argc, char const* const* argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--no-audio") == 0)
        {
            sSoundKitNoAudio = true;
        }
        else if (std::strcmp(argv[i], "--audio-out") == 0)
        {
            // An empty name counts as missing, because an empty stored path already means that no
            // file was asked for.
            if (i + 1 >= argc || *argv[i + 1] == 0)
            {
                std::fprintf(stderr, "--audio-out needs a file name.\n");
                return false;
            }
            sSoundKitAudioOut = argv[++i];
        }
    }
    return true;
}

char const* SoundKitStandInAudioOutPath()
{
    return sSoundKitAudioOut.empty() ? nullptr : sSoundKitAudioOut.c_str();
}

bool SoundKitStandInNoAudio()
{
    return sSoundKitNoAudio;
}

void SoundKitStandInResetCommandLine()
{
    sSoundKitAudioOut.clear();
    sSoundKitNoAudio = false;
}
