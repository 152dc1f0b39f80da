// Loads the bytes as an XML property-map file and builds a state tree from it, with an action for
// "ActionType" NullAction and a comparison for "ComparisonType" BoolPropertyComparison that is true
// on every other test; a tree that is accepted is run for a few steps and its iterator destroyed.
#include "XMLFuzzEnvironment.h"

#include "core/math/ZKDefaultErrorHandler.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/IZKActionFactory.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "logic/statemachine/ZKConnectedState.h"
#include "logic/statemachine/ZKConnectedStateTreeFactory.h"
#include "logic/statemachine/ZKStateActionFactory.h"
#include "logic/statemachine/ZKStateMachineIterator.h"
#include "logic/statemachine/ZKStateTransitionFactory.h"

#include <memory>

namespace
{
class Idle : public IZKAction
{
public:
    void execute() override {}
};

class IdleFactory : public IZKActionFactory
{
public:
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap>) override { return new Idle; }
};

class Alternating : public IZKComparison
{
public:
    bool compare() override { return mTrue = !mTrue; }

private:
    bool mTrue = false;
};

class AlternatingFactory : public IZKComparisonFactory
{
public:
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap>) override { return new Alternating; }
};

struct Trees
{
    Trees()
    {
        actions.addFactory(ZKActionFactoryTypes::kNullAction, new IdleFactory);
        comparisons.addFactory(ZKComparisonFactoryTypes::kBoolPropertyComparison, new AlternatingFactory);
    }

    ZKDefaultErrorHandler errors;
    ZKActionFactoryManager actions;
    ZKComparisonFactoryManager comparisons;
    ZKStateTransitionFactory transitions{comparisons};
    ZKStateActionFactory stateActions{actions};
    ZKConnectedStateTreeFactory factory{transitions, stateActions, errors};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new Environment;
    static auto* const sTrees = new Trees;
    ZKUXMLAllocatorSingletonSetter const setter(&sEnvironment->xmlAllocator);
    ZKPropertyValue::ScopedPropertyValuePoolManager const pools(true);

    std::unique_ptr<ZKConnectedState> const root(
        sTrees->factory.createStateTree(loadFuzzedXMLMap(*sEnvironment, data, size)));
    if (root)
    {
        std::unique_ptr<ZKStateMachineIterator> const iterator(root->createStateMachineIterator());
        for (int step = 0; step < 4; ++step)
        {
            iterator->update();
        }
    }
    return 0;
}
