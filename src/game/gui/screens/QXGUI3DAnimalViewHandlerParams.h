#pragma once

class IQXFamilyDataSource;
class IQXSettingEntityPreparer;
class IZKInstanceDataManager;
class IZKSettingManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKErrorHandler;
class QXAnimalVisualModifier;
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
    IQXFamilyDataSource const& families;
    IZKErrorHandler& errors;
};
