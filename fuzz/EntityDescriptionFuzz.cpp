// Loads the bytes as an XML property map and hands it to the readers of what entity and exhibit
// descriptions carry: the entity's navigation record (read into the navigation graph, which is
// then regenerated), the exhibit's economy data with its entity-group configuration (every item of
// both inventories looked up and listed) and a morph description.
#include "NullShapePool.h"
#include "XMLFuzzEnvironment.h"

#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKAEntityGroupIDMapper.h"
#include "entity/ZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXExhibitItemGroupIDDataFactory.h"
#include "game/entity/QXNavRepLoader.h"
#include "game/setting/economy/QXEconomyDataParser.h"
#include "navigation/ZKNavigationManager.h"
#include "property/value/IZKPropertyVector.h"
#include "render/IZKTopologyComponent.h"
#include "render/model/ZKRMorphDesc.h"
#include "render/model/ZKRMorphDescLoader.h"

#include <cstdint>

namespace
{
void readNavRep(Environment& env, ZKURefCountedPtr<IZKPropertyMap> const& map)
{
    TestEntityMgr entities(env.bus);
    ZKURefCountedPtr<IZKEntity> const entity(new ZKEntity(map));
    entities.adopt(entity);
    entities.addEntityToWorld(*entity);
    ZKNavigationManager nav(env.bus, env.errors);
    nav.startup();
    ZKURefCountedConstPtr<IZKTopologyComponent> topology;
    QXNavRepLoader(env.errors).loadNavRepLoaderFromPropertyMap(nav, ZKEntityHandle(entity.get(), &entities),
                                                               ZKUTransform(), true, topology, 0, entities);
    NullShapePool shapes;
    nav.update(&shapes);
    nav.shutdown();
}

void readEconomy(Environment& env, ZKURefCountedPtr<IZKPropertyMap> const& map)
{
    ZKAEntityGroupIDMapper groups(env.resources, new QXExhibitItemGroupIDDataFactory);
    groups.addGroupDataToMap(*map);
    QXEconomyDataParser const parser(groups);
    QXEconomyDataParser::IDs ids;
    for (bool const hidden : {false, true})
    {
        parser.getEntityGroupIDListFromEconomyList({map}, ids, {hidden, !hidden, hidden});
    }
    for (ZKIdentifier const& id : ids)
    {
        parser.searchAllCategoriesForEntityByGroupID(*map, id);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new Environment;
    ZKUXMLAllocatorSingletonSetter const setter(&sEnvironment->xmlAllocator);
    ZKURefCountedPtr<IZKPropertyMap> const map = loadFuzzedXMLMap(*sEnvironment, data, size);
    if (!map)
    {
        return 0;
    }
    readNavRep(*sEnvironment, map);
    readEconomy(*sEnvironment, map);
    ZKRMorphDesc morph;
    ZKRMorphDescLoader().load(*map, morph);
    return 0;
}
