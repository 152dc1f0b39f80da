#pragma once

class IALWiiGamePad;
class IIALInputState;
class IPALInputEventListener;
class WALWindow;

class IALWiiGamePadFactory
{
public:
    // Installs the channel's format-setting extension callback, then makes the pad (bucket 14).
    static IALWiiGamePad* createGamePad(int channel, IIALInputState& inputState,
                                        IPALInputEventListener& listener, WALWindow* window);

private:
    static void ExtensionCallback(int channel, int kind);
};
