/*
 * Looks up the nodes named by a description in the entity's own node map and copies their
 * transforms into the caller's vector, so later changes to a node do not reach the copies.
 */
#include "game/entity/world/QXSceneNodeTransformExtractor.h"

#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

QXSceneNodeTransformExtractor::QXSceneNodeTransformExtractor(IZKPropertyMap const& entity)
    : mNodes(entity.getPropertyMapConst(kAdditionalSceneNodesToken, nullptr))
{
}

void QXSceneNodeTransformExtractor::extractTransforms(IZKPropertyVector const& names, Transforms& out) const
{
    if (!mNodes)
    {
        return;
    }
    for (unsigned long i = 0; i < names.size(); ++i)
    {
        ZKPropertyValue const* const name = names[i];
        // Entries that are null or not string tokens are passed over. With 4 names of which one is
        // unusable, 3 transforms are added, so positions in the two lists need not match.
        if (name == nullptr || !name->readsAs<ZKStringToken>())
        {
            continue;
        }
        ZKPropertyKey const key(name->get<ZKStringToken>());
        if (ZKUTransform const* const node = mNodes->getPropertyPointerConst<ZKUTransform>(key))
        {
            out.push_back(*node);
        }
    }
}

void QXSceneNodeTransformExtractor::loadSpawnNodes(IZKPropertyMap const& entity, IZKPropertyMap const& description,
                                                   Transforms& out)
{
    ZKURefCountedPtr<IZKPropertyVector> const names = description.getPropertyVector(kSpawnNodeListToken, nullptr);
    if (!names)
    {
        return;
    }
    // The number of names is an upper limit on what gets appended, so an empty vector needs no
    // further growth.
    out.reserve(names->size());
    QXSceneNodeTransformExtractor(entity).extractTransforms(*names, out);
}
