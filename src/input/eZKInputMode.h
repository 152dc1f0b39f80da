#pragma once

// A player's input mode: the set of handlers live for that player. Data files name the modes
// through StringToEnumConverterInputMode; those without a name are for code only.
enum eZKInputMode : int
{
    ZKIM_NONE = -1,
    ZKIM_MODAL = 0,
    ZKIM_INACTIVE = 1,
    ZKIM_GENERAL = 2,
    ZKIM_INTRO_MOVIES = 3,
    ZKIM_LOCKON = 4,
    ZKIM_GROOM = 5,
    ZKIM_HOSE = 6,
    ZKIM_SOAPYBRUSH = 7,
    ZKIM_MUDDYHAND = 8,
    ZKIM_BUBBLES = 9,
    ZKIM_THROW = 10,
    ZKIM_USINGOBJECT = 11,
    ZKIM_BUILD = 12,
    ZKIM_TOUCH = 13,
    ZKIM_ROLLOVER = 14,
    ZKIM_ANIMALCALLER = 15,
    ZKIM_ANIMALREPELLENT = 16,
    ZKIM_BOTTLE = 17,
    ZKIM_MAGICMOMENT = 18,
    ZKIM_MEDICALSCANNER = 19,
    ZKIM_ATTACKMAGICMOMENT = 20,
    ZKIM_DEBUGBASE = 21,
    ZKIM_DEBUGCAM = 22,
    ZKIM_DEBUGPERF = 23,
    ZKIM_DELETE = 24,
    ZKIM_ANIMALEDITOR = 25,
    ZKIM_PHOTO = 26,
    ZKIM_POOPVAC = 27,
    ZKIM_ANIMALSLEEPTOOL = 28,
    ZKIM_TREASUREFINDER = 29,
    ZKIM_SMOKECANISTER = 30,
};
