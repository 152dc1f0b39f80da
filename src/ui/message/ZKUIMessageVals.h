/*
 * Holds the slots through which UI code names its message types at run time.
 * ZKUIMessageTypeRegistry passes their addresses to the registration and later reads them for its
 * prototypes, while listeners read them to subscribe and to compare incoming types. As inline
 * statics they are shared by all source files. They are variables, not constants, so they cannot
 * serve as case labels.
 */
#pragma once

// Type ids of the UI library's messages, stored when its message registry runs; 0, the type no
// listener subscribes to, until then.
class ZKUIMessageVals
{
public:
    // The registry's name table decides the ids; the order of these declarations has no effect on
    // them.
    static inline unsigned int CloseGUI = 0;
    static inline unsigned int OpenGUI = 0;
    static inline unsigned int SetGUIData = 0;
    static inline unsigned int ActivateModalUI = 0;
    static inline unsigned int DeactivateModalUI = 0;
    static inline unsigned int Show2DCursor = 0;
    static inline unsigned int CacheLocalizedStringsFromFile = 0;
    static inline unsigned int ReloadLocalizedStrings = 0;
    static inline unsigned int PushCursor = 0;
    static inline unsigned int PopCursor = 0;
    static inline unsigned int ClearCursorStacks = 0;
    static inline unsigned int PlayCursorAnimation = 0;
    static inline unsigned int AnimatedCursorFinishedAnimation = 0;
    static inline unsigned int GUINavigateMenuUpOneLevel = 0;
    static inline unsigned int GUINavigateMenuDownOneLevel = 0;
    static inline unsigned int GUIDialogBoxPoppedUp = 0;
    static inline unsigned int GUINextPageArrow = 0;
    static inline unsigned int GUIPrevPageArrow = 0;
    static inline unsigned int GUIActionSoundResponse = 0;
    static inline unsigned int GUIChangeColor = 0;
    static inline unsigned int GUIContinueButtonPressed = 0;
    static inline unsigned int GetSliderPosition = 0;
    static inline unsigned int GUISliderPositionUpdate = 0;
    static inline unsigned int ForceGUIAction = 0;
    static inline unsigned int ForceModalGUIAction = 0;
    static inline unsigned int ToggleDrawingGUI = 0;
};
