/*
 * Builds a behaviour state and, by recursion, the parents its description names. createController
 * records the description, calls createParent, which calls createController again for the next
 * ancestor, and then fills the three action lists. mChain is shared by the whole recursion to
 * detect loops, and the outermost call empties it, so one factory can build one chain at a time.
 */
#include "ai/JVRBehaviorStateFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRBehaviorState.h"
#include "ai/JVRPropKeys.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "logic/rules/IZKResettableAction.h"
#include "logic/rules/IZKResettableActionFactory.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <algorithm>
#include <utility>

IJVRBehaviorState* JVRBehaviorStateFactory::createController(ZKEntityHandle& entity,
                                                             ZKURefCountedPtr<IZKPropertyMap> description,
                                                             IZKPropertyMap& variableTable)
{
    if (!description)
    {
        return nullptr;
    }
    // An empty chain marks the call that started the build. Only that call clears the chain at the
    // end; a nested call that did so would lose the names its callers still need for loop
    // detection.
    bool const outermost = mChain.empty();
    mChain.push_back(description->getResourceName());
    ZKStringToken const& name =
        description->getStringToken(kControllerNameToken, ZKStringToken::sEmptyString);
    IJVRBehaviorState* const parent = createParent(entity, description, variableTable);
    JVRBehaviorState* const state = new (JVRAllocBuckets::kControllers) JVRBehaviorState(name, parent);
    // With no state to take it over, the parent would have no owner, so it is deleted here, and
    // its own ancestors with it.
    if (state == nullptr)
    {
        delete parent;
    }
    else
    {
        fill(*state, entity, *description, kOnEnterVectorToken, variableTable);
        fill(*state, entity, *description, kOnUpdateVectorToken, variableTable);
        fill(*state, entity, *description, kOnExitVectorToken, variableTable);
    }
    if (outermost)
    {
        mChain.clear();
    }
    return state;
}

IJVRBehaviorState* JVRBehaviorStateFactory::createParent(ZKEntityHandle& entity,
                                                         ZKURefCountedPtr<IZKPropertyMap> description,
                                                         IZKPropertyMap& variableTable)
{
    ZKUResourceName const* const parentName =
        description ? description->getPropertyPointerConst<ZKUResourceName>(kParentControllerToken) : nullptr;
    if (parentName == nullptr || !parentName->isValid())
    {
        return nullptr;
    }
    // For A with parent B, whose parent is A again, the chain holds A and B when B's parent is
    // looked up. A is found, null is returned, and the result is A over B, with B as the topmost
    // state.
    if (inChain(*parentName))
    {
        ZKString text;
        text.printf(
            "AI: behaviour state \"%s\": its \"ParentController\" chain comes back to a description "
            "already in it; the chain is cut there",
            description->getStringToken(kControllerNameToken, ZKStringToken::sEmptyString).getStr().c_str());
        mErrors.report(text.c_str());
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> const parent = mCache.findDescription(*parentName);
    if (!parent)
    {
        return nullptr;
    }
    // The chain is empty here only when createParent is called directly, not through
    // createController. The description is then recorded first, so a parent that leads back to it
    // is still caught, and this call does the clearing.
    bool const outermost = mChain.empty();
    if (outermost)
    {
        mChain.push_back(description->getResourceName());
    }
    // The parent goes in under the name used to refer to it; createController then adds the
    // description's own resource name. A repeated entry is harmless, because the chain is only
    // searched.
    mChain.push_back(*parentName);
    IJVRBehaviorState* const state = createController(entity, parent, variableTable);
    if (outermost)
    {
        mChain.clear();
    }
    return state;
}

bool JVRBehaviorStateFactory::inChain(ZKUResourceName const& name) const
{
    return std::find(mChain.begin(), mChain.end(), name) != mChain.end();
}

void JVRBehaviorStateFactory::fill(JVRBehaviorState& state, ZKEntityHandle& entity,
                                   IZKPropertyMap const& description, ZKPropertyKey const& listKey,
                                   IZKPropertyMap& variableTable)
{
    ZKURefCountedPtr<IZKPropertyVector> const list = description.getPropertyVector(listKey, nullptr);
    if (!list)
    {
        ZKString text;
        text.printf("AI: behaviour state \"%s\" has no \"%s\"; that list stays empty",
                    state.getBehaviorName().getStr().c_str(), listKey.getToken().getStr().c_str());
        mErrors.report(text.c_str());
        return;
    }
    // Any key other than the enter and update keys selects the exit list, so a further list would
    // need its own case here.
    JVRBehaviorState::Actions& actions = listKey == kOnEnterVectorToken    ? state.getEnterActions()
                                         : listKey == kOnUpdateVectorToken ? state.getUpdateActions()
                                                                           : state.getExitActions();
    actions.reserve(list->size());
    for (PropertyTypeValuePair const& element : *std::as_const(list))
    {
        ZKURefCountedPtr<IZKPropertyMap> const component =
            static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
        // An element that holds no map is skipped, as is one the action factory makes nothing
        // from, so the list can end up shorter than the vector and holds no null actions. run and
        // reset rely on that, as they call each action unchecked.
        if (!component)
        {
            continue;
        }
        // Both stamps must be in place before the action factory is called, since it reads the
        // entity and the table back out of the component; the test-to-action factory, for one,
        // builds no pairs without a table.
        ZKComparisonDescription::writeEntity(*component, entity);
        ZKVariableTableRef::write(*component, &variableTable);
        if (IZKResettableAction* const action = mActions.create(component))
        {
            actions.push_back(action);
        }
    }
}
