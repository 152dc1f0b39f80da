/*
 * Makes the selection graphic that a property map describes for one entity. The type is read
 * first, because it decides what has to be loaded: an indicator loads a model of its own, while
 * the other types need a drawable model of the entity. Sparkles take that model directly;
 * highlights and fades wrap it in a renderer that is handed to the selection. Failures are
 * reported or give null, except that an indicator without a model is still made. The caller
 * receives the new selection.
 */
#include "entity/selection/ZKEntitySelectionFactory.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/render/ZKEntityModelCreator.h"
#include "entity/render/ZKEntityRendererModel.h"
#include "entity/selection/ZKFadeSelection.h"
#include "entity/selection/ZKHighlightSelection.h"
#include "entity/selection/ZKIndicatorSelection.h"
#include "entity/selection/ZKSparkleSelection.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/IZKRModel.h"
#include "render/material/IZKRMaterial.h"
#include "resource/IZKUResourceManager.h"

#include <string>

namespace
{
enum class eSelectionType
{
    kHighlight,
    kIndicateEntity,
    kFade,
    kSparkle,
    kUnknown,
};

// A map without a type gives a highlight; a type matching none of the four tokens gives kUnknown,
// which the caller reports instead of falling back.
eSelectionType typeOf(IZKPropertyMap const& map)
{
    static ZKStringToken const highlight("Highlight");
    static ZKStringToken const indicate("IndicateEntity");
    static ZKStringToken const fade("Fade");
    static ZKStringToken const sparkle("Sparkle");
    ZKStringToken const& type = map.getPropertyConst<ZKStringToken>(kSelectionTypeToken, highlight);
    if (type == highlight)
    {
        return eSelectionType::kHighlight;
    }
    if (type == indicate)
    {
        return eSelectionType::kIndicateEntity;
    }
    if (type == fade)
    {
        return eSelectionType::kFade;
    }
    return type == sparkle ? eSelectionType::kSparkle : eSelectionType::kUnknown;
}

// A missing key gives the invalid resource name, which then goes to the loader like any other
// name.
ZKUResourceName const& resourceNameOf(IZKPropertyMap const& map, ZKPropertyKey const& key)
{
    return map.getPropertyConst<ZKUResourceName>(key, ZKUResourceName::sInvalidResourceName);
}

template <class T> T valueOf(IZKPropertyMap const& map, ZKPropertyKey const& key, T const& fallback)
{
    return map.getPropertyConst<T>(key, fallback);
}
} // namespace

ZKEntitySelectionFactory::ZKEntitySelectionFactory(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                                   ZKUUniqueID& ids, IZKRMaterialModeManager& modes,
                                                   IZKViewRenderer& view, IZKUTimekeeper const& time,
                                                   ZKEntityMeshTransformModifier& meshModifiers,
                                                   IZKErrorHandler& errors)
    : mBus(bus), mResources(resources), mIds(ids), mModes(modes), mView(view), mTime(time),
      mMeshModifiers(meshModifiers), mErrors(errors)
{
}

IZKEntitySelection* ZKEntitySelectionFactory::createEntitySelection(ZKURefCountedPtr<IZKPropertyMap> map,
                                                                    unsigned int id, IZKEntity* entity)
{
    // Null input gives null without a report, unlike the failures further down.
    if (!map || entity == nullptr)
    {
        return nullptr;
    }
    eSelectionType const type = typeOf(*map);
    switch (type)
    {
    case eSelectionType::kUnknown:
        mErrors.report("A selection graphic of an unknown \"SelectionType\" is not made.");
        return nullptr;
    // Handled before the entity's model is loaded, so an entity that cannot be drawn can still get
    // an indicator.
    case eSelectionType::kIndicateEntity:
        return createIndicator(*map, id, *entity);
    default:
        break;
    }
    // This creator is a temporary with no modifiers added here, so the ones registered with the
    // view's creator play no part.
    ZKURefCountedPtr<IZKRModel> const model =
        ZKEntityModelCreator(mMeshModifiers).loadModelForEntity(*entity, mResources);
    if (!model || !model->canRender())
    {
        mErrors.report("A selection graphic for an entity whose model cannot be drawn is not made.");
        return nullptr;
    }
    // Sparkles get the world transform and skeleton of the entity instead of a renderer, and the
    // whole map, from which they can read further settings.
    if (type == eSelectionType::kSparkle)
    {
        return new (kAllocBucketGeneral)
            ZKSparkleSelection(model, id, entity->getWorldTransform(),
                               ZKEntityRendererModel::skeletonOf(*entity), mBus, mResources, *map);
    }
    // Unknown, indicator and sparkle types have returned by now, so whatever is not a highlight
    // must be a fade.
    return type == eSelectionType::kHighlight ? createHighlight(*map, id, *entity, model)
                                              : createFade(*map, id, *entity, model);
}

IZKEntitySelection* ZKEntitySelectionFactory::createIndicator(IZKPropertyMap const& map, unsigned int id,
                                                              IZKEntity& entity)
{
    ZKUResourceName const& name = resourceNameOf(map, kModelNameToken);
    ZKURefCountedPtr<IZKRModel> const shared =
        mResources.loadTyped<IZKRModel>(name, true, IZKRModel::getStaticResourceType());
    // The loaded model is the resource itself; cloning gives this indicator its own instance. The
    // check keeps a failed load from being dereferenced.
    ZKURefCountedPtr<IZKRModel> const model = shared ? shared->clone() : nullptr;
    // Only reported: the selection is still made with a null model, so the request has a graphic
    // that can be counted and cleared.
    if (!model)
    {
        report("The indicator model \"", name, "\" of a selection graphic does not load; it draws nothing.");
    }
    return new (kAllocBucketGeneral) ZKIndicatorSelection(id, model, mIds, mModes, entity, mErrors);
}

IZKEntitySelection* ZKEntitySelectionFactory::createHighlight(IZKPropertyMap const& map, unsigned int id,
                                                              IZKEntity& entity,
                                                              ZKURefCountedPtr<IZKRModel> const& model)
{
    ZKUResourceName const& name = resourceNameOf(map, khighlightMaterialToken);
    ZKURefCountedPtr<IZKRMaterial> const material =
        mResources.loadTyped<IZKRMaterial>(name, true, IZKRMaterial::getStaticResourceType());
    // Checked before the renderer is allocated, so this early return has nothing to free.
    if (!material)
    {
        report("A highlight whose \"highlightMaterial\" \"", name, "\" does not load is not made.");
        return nullptr;
    }
    auto* const renderer = new (kAllocBucketGeneral) ZKEntityRendererModel(mBus, model, entity, mErrors);
    if (renderer == nullptr)
    {
        return nullptr;
    }
    auto* const selection =
        new (kAllocBucketGeneral) ZKHighlightSelection(renderer, id, material, mIds, mModes, mErrors);
    // The renderer was meant for the selection; if that was not made, nobody else holds the
    // pointer and it must be deleted here.
    if (selection == nullptr)
    {
        delete renderer;
    }
    return selection;
}

IZKEntitySelection* ZKEntitySelectionFactory::createFade(IZKPropertyMap const& map, unsigned int id,
                                                         IZKEntity& entity,
                                                         ZKURefCountedPtr<IZKRModel> const& model)
{
    // Supplies the fallback for each setting the map lacks: a map that gives only a fade time of 2
    // keeps the other five values from here.
    ZKFadeSelection::FadeInfo const defaults;
    // The values are matched by position, so their order must follow FadeInfo; swapping the two
    // alphas would still compile and reverse the fade.
    ZKFadeSelection::FadeInfo const info{valueOf(map, kFadeTimeToken, defaults.fadeTime),
                                         valueOf(map, kStartAlphaToken, defaults.startAlpha),
                                         valueOf(map, kEndAlphaToken, defaults.endAlpha),
                                         valueOf(map, kFadeBlendModeToken, defaults.blendMode),
                                         valueOf(map, kFadeLoopToken, defaults.loop),
                                         valueOf(map, kFadeBiDirectionalToken, defaults.biDirectional)};
    auto* const renderer = new (kAllocBucketGeneral) ZKEntityRendererModel(mBus, model, entity, mErrors);
    if (renderer == nullptr)
    {
        return nullptr;
    }
    auto* const selection = new (kAllocBucketGeneral)
        ZKFadeSelection(renderer, id, mIds, mModes, mTime, info, mView, entity, mErrors);
    // Same ownership rule as in createHighlight: without a selection to take it, the renderer is
    // freed here.
    if (selection == nullptr)
    {
        delete renderer;
    }
    return selection;
}

void ZKEntitySelectionFactory::report(char const* before, ZKUResourceName const& name,
                                      char const* after) const
{
    // The name is converted into a ZKString first, so that it can be joined with the two plain
    // char pieces.
    ZKString text;
    text.convert(name.getStr().c_str());
    std::string const line = std::string(before) + text.c_str() + after;
    // The pointer is valid only while line exists, that is, until this method returns.
    mErrors.report(line.c_str());
}
