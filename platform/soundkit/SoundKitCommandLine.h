#pragma once
// The stand-in's sound switches on the program's command line: "--audio-out FILE" renders through
// the loopback device and writes what was rendered to FILE at the end; "--no-audio" runs the game
// without sound.

// False, with a message on standard error, when "--audio-out" has no file name.
bool SoundKitStandInReadCommandLine(int argc, char const* const* argv);
// Null when no file was asked for.
char const* SoundKitStandInAudioOutPath();
bool SoundKitStandInNoAudio();
// Back to no switches (for tests).
void SoundKitStandInResetCommandLine();
