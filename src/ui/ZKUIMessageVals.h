#pragma once

// Type ids of the UI library's messages, stored when its message registry runs; 0, the type no
// listener subscribes to, until then.
class ZKUIMessageVals
{
public:
    static inline unsigned int OpenGUI = 0;
    static inline unsigned int CloseGUI = 0;
    static inline unsigned int PushCursor = 0;
    static inline unsigned int ForceGUIAction = 0;
};
