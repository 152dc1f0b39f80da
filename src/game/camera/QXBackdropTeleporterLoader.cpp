/*
 * Turns a list of helper names into teleport points. It goes from the "Teleporter" map to the
 * named entity, then to that entity's physics component and its scene, and looks each helper up
 * there. Whatever is missing on the way to the scene or the list ends the work quietly, while a
 * single bad point is reported and the rest go on.
 */
#include "game/camera/QXBackdropTeleporterLoader.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUTransform.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/gameplay/IZKEntityTeleporter.h"
#include "game/app/registry/QXPropKeys.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "render/scene/IZKGSceneCameras.h"
#include "render/scene/ZKGSceneHelperList.h"

void QXBackdropTeleporterLoader::initializeTeleporterFromPropertyMap(IZKEntityMgr const& entities,
                                                                     IZKEntityTeleporter& teleporter,
                                                                     IZKPropertyMap const& description,
                                                                     IZKErrorHandler& errors)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const map = description.getPropertyMapConst(kTeleporterToken, nullptr);
    if (!map)
    {
        return;
    }
    ZKEntityHandle const entity =
        entities.getEntity(map->getStringToken(kEntityNameToken, ZKStringToken::sEmptyString));
    // Each link is tested before the next is followed, so a missing entity or physics component
    // leaves scene null and reaches the one return below.
    IZKPhysicsComponent const* const physics =
        entity.getConst() != nullptr ? IZKPhysicsComponent::of(*entity.getConst()) : nullptr;
    IZKGSceneCameras const* const scene = physics != nullptr ? physics->getSceneCameras() : nullptr;
    ZKURefCountedPtr<IZKPropertyVector> const points = map->getPropertyVector(kTeleportPointsToken, nullptr);
    if (scene == nullptr || !points)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *points)
    {
        ZKStringToken const* const name =
            element.value != nullptr ? element.value->tryGet<ZKStringToken>() : nullptr;
        ZKUTransform place;
        // The name is tested first because the lookup dereferences it. An element that is no
        // string token is therefore reported with an empty name.
        if (name == nullptr || !scene->getHelperList().getHelperLocation(*name, place))
        {
            ZKString text;
            text.printf("Teleporter: the backdrop scene has no helper \"%s\"; the point is skipped.",
                        name != nullptr ? name->getStr().c_str() : "");
            errors.report(text.c_str());
            continue;
        }
        // A teleport point keeps the helper's position and rotation, but not its scale.
        place.removeScale();
        teleporter.addTeleportPoint(*name, place);
    }
}
