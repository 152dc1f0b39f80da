#pragma once

class IQXSettingEntityPreparer;
class IZKInstanceDataManager;
class IZKSettingManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKErrorHandler;
class QXAnimalGameData;
class QXAnimalVisualModifier;
class QXEntityInstanceDataCopier;
class QXGUI3DAnimalViewUIPreparer;

// What every 3-D animal view is built from, filled once by the listener manager; nothing is owned.
struct QXGUI3DAnimalViewHandlerParams
{
    IZKUMessageHandler& bus;
    IZKUResourceManager const& resources;
    IZKSettingManager const& settings;
    IZKInstanceDataManager& instances;
    QXAnimalVisualModifier& modifier;
    QXGUI3DAnimalViewUIPreparer& preparer;
    // Prepares a pen instance's graphics before its entity is made.
    IQXSettingEntityPreparer& entityPreparer;
    // Copies a template's listed properties when the viewed animal takes another's whole look.
    QXEntityInstanceDataCopier const& copier;
    // The families' data and their default attachments.
    QXAnimalGameData const& families;
    IZKErrorHandler& errors;
};
