/*
 * Fills a component factory with the concrete factories, one under each component type. All the
 * work happens in the constructor, which bundles the collaborators into one services struct and
 * passes it to the add helper for each type. That struct refers back to the component factory
 * being filled, so composite components can have their children built by the same factory. The
 * registrar keeps no state of its own.
 */
#include "logic/gamestate/ZKAOperatorComponentFactoryRegistrar.h"

#include "logic/gamestate/ZKAAddToListOperatorComponent.h"
#include "logic/gamestate/ZKAAddToValueOperatorComponent.h"
#include "logic/gamestate/ZKAAnnotateIDOperatorComponent.h"
#include "logic/gamestate/ZKACheckListOperatorComponent.h"
#include "logic/gamestate/ZKAClearListOperatorComponent.h"
#include "logic/gamestate/ZKACompareDataOperatorComponent.h"
#include "logic/gamestate/ZKACompareValueOperatorComponent.h"
#include "logic/gamestate/ZKACompoundOperatorComponent.h"
#include "logic/gamestate/ZKADivideValueOperatorComponent.h"
#include "logic/gamestate/ZKAGameStateOperatorComponentFactory.h"
#include "logic/gamestate/ZKAHasPropertyOperatorComponent.h"
#include "logic/gamestate/ZKAInvertOperatorComponent.h"
#include "logic/gamestate/ZKAMultiplyValueOperatorComponent.h"
#include "logic/gamestate/ZKASelectDataSourceOperatorComponent.h"
#include "logic/gamestate/ZKASelectMapOperatorComponent.h"
#include "logic/gamestate/ZKASequenceOperatorComponent.h"
#include "logic/gamestate/ZKASetValueOperatorComponent.h"

namespace
{
// Factory can't be deduced from the arguments, so each call names it. If allocation yields null,
// the type stays unregistered and nothing is reported. The pointer passed to addFactory is not
// freed here.
template <class Factory>
void add(ZKAGameStateOperatorComponentFactory& components, eOperatorComponentType type,
         ZKAOperatorComponentServices const& services)
{
    if (auto* const factory = new (kAllocBucketGeneral) Factory(services))
    {
        components.addFactory(type, factory);
    }
}
} // namespace

ZKAOperatorComponentFactoryRegistrar::ZKAOperatorComponentFactoryRegistrar(
    ZKAGameStateOperatorComponentFactory& componentFactory, ZKPropertyKeyToTypeMap const& keyToTypeMap,
    IZKDataSourceContainer const& dataSourceContainer, IZKErrorHandler& errors)
{
    // A local is enough for factories that copy the struct, as ZKAOperatorComponentFactoryOf does;
    // the four objects it refers to must live on. The initialisers follow the order of the
    // struct's members.
    ZKAOperatorComponentServices const s{componentFactory, keyToTypeMap, dataSourceContainer, errors};
    auto& c = componentFactory;
    // Factories made from ZKAOperatorComponentFactoryOf only store the services when constructed
    // and build no component yet, so their order in this list is free.
    add<ZKASelectMapOperatorComponentFactory>(c, kOperatorComponentTypeSelectMap, s);
    add<ZKACompoundOperatorComponentFactory>(c, kOperatorComponentTypeCompound, s);
    add<ZKAAddToListOperatorComponentFactory>(c, kOperatorComponentTypeAddToList, s);
    add<ZKACheckListOperatorComponentFactory>(c, kOperatorComponentTypeCheckList, s);
    add<ZKACompareDataOperatorComponentFactory>(c, kOperatorComponentTypeCompareData, s);
    // The template argument and the enum value must be matched by hand, as the compiler doesn't
    // compare them. A multiply factory for float under the Int type, for instance, would read
    // kFloatCoefficientToken in place of kIntCoefficientToken.
    add<ZKAAddToValueOperatorComponentFactory<int>>(c, kOperatorComponentTypeAddToValueInt, s);
    add<ZKAAddToValueOperatorComponentFactory<float>>(c, kOperatorComponentTypeAddToValueFloat, s);
    add<ZKAClearListOperatorComponentFactory>(c, kOperatorComponentTypeClearList, s);
    add<ZKAInvertOperatorComponentFactory>(c, kOperatorComponentTypeInvert, s);
    // Compare and set are registered for three value types, but add, multiply and divide only for
    // int and float. ZKAOperatorValueKeys agrees: its unsigned int specialisation has no
    // arithmetic keys.
    add<ZKACompareValueOperatorComponentFactory<int>>(c, kOperatorComponentTypeCompareValueInt, s);
    add<ZKACompareValueOperatorComponentFactory<unsigned int>>(
        c, kOperatorComponentTypeCompareValueUnsignedInt, s);
    add<ZKACompareValueOperatorComponentFactory<float>>(c, kOperatorComponentTypeCompareValueFloat, s);
    add<ZKASetValueOperatorComponentFactory<int>>(c, kOperatorComponentTypeSetValueInt, s);
    add<ZKASetValueOperatorComponentFactory<unsigned int>>(c, kOperatorComponentTypeSetValueUnsignedInt, s);
    add<ZKASetValueOperatorComponentFactory<float>>(c, kOperatorComponentTypeSetValueFloat, s);
    // The enum says "Multiple" where the class says "Multiply"; both mean the same component.
    add<ZKAMultiplyValueOperatorComponentFactory<int>>(c, kOperatorComponentTypeMultipleValueInt, s);
    add<ZKAMultiplyValueOperatorComponentFactory<float>>(c, kOperatorComponentTypeMultipleValueFloat, s);
    add<ZKADivideValueOperatorComponentFactory<int>>(c, kOperatorComponentTypeDivideValueInt, s);
    add<ZKADivideValueOperatorComponentFactory<float>>(c, kOperatorComponentTypeDivideValueFloat, s);
    add<ZKASelectDataSourceOperatorComponentFactory>(c, kOperatorComponentTypeSelectDataSource, s);
    add<ZKAHasPropertyOperatorComponentFactory>(c, kOperatorComponentTypeHasProperty, s);
    add<ZKAAnnotateIDOperatorComponentFactory>(c, kOperatorComponentTypeAnnotateID, s);
    add<ZKASequenceOperatorComponentFactory>(c, kOperatorComponentTypeSequence, s);
}
