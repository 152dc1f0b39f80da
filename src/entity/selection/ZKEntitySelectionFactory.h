#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKEntity;
class IZKEntitySelection;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKRModel;
class IZKRMaterialModeManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKUTimekeeper;
class IZKViewRenderer;
class ZKEntityMeshTransformModifier;
class ZKUResourceName;
class ZKUUniqueID;

// Builds the selection graphic an "AddSelectionGraphic" map asks for by its "SelectionType"
// (default "Highlight"): "Highlight" (over "highlightMaterial"), "IndicateEntity" (the "ModelName"
// model), "Fade" ("FadeTime", "StartAlpha", "EndAlpha", "FadeBlendMode", "FadeLoop",
// "FadeBiDirectional") or "Sparkle". Every kind but the indicator draws a model of the entity's own.
class ZKEntitySelectionFactory
{
public:
    ZKEntitySelectionFactory(IZKUMessageHandler& bus, IZKUResourceManager& resources, ZKUUniqueID& ids,
                             IZKRMaterialModeManager& modes, IZKViewRenderer& view,
                             IZKUTimekeeper const& time, ZKEntityMeshTransformModifier& meshModifiers,
                             IZKErrorHandler& errors);

    // New and owned by the caller; null, reported, for an unknown type, a null entity, an entity
    // whose model cannot render, or a highlight whose material does not load.
    IZKEntitySelection* createEntitySelection(ZKURefCountedPtr<IZKPropertyMap> map, unsigned int id,
                                              IZKEntity* entity);

private:
    IZKEntitySelection* createIndicator(IZKPropertyMap const& map, unsigned int id, IZKEntity& entity);
    IZKEntitySelection* createHighlight(IZKPropertyMap const& map, unsigned int id, IZKEntity& entity,
                                        ZKURefCountedPtr<IZKRModel> const& model);
    IZKEntitySelection* createFade(IZKPropertyMap const& map, unsigned int id, IZKEntity& entity,
                                   ZKURefCountedPtr<IZKRModel> const& model);
    void report(char const* before, ZKUResourceName const& name, char const* after) const;

    IZKUMessageHandler& mBus;
    IZKUResourceManager& mResources;
    ZKUUniqueID& mIds;
    IZKRMaterialModeManager& mModes;
    IZKViewRenderer& mView;
    IZKUTimekeeper const& mTime;
    ZKEntityMeshTransformModifier& mMeshModifiers;
    IZKErrorHandler& mErrors;
};
