#pragma once
#include "logic/rules/IZKComparisonActionContainerBuilder.h"

class IZKActionFactoryManager;
class IZKComparisonFactoryManager;
class IZKErrorHandler;
class JVRComparisonActionContainer;
class ZKPropertyKey;

// Builds one container of test-to-action pairs: each test and action is made by its factory
// manager from its description, which first gets the entity and the variable table written in.
// A test or action no factory makes is left out and reported.
class JVRComparisonActionContainerBuilder final : public IZKComparisonActionContainerBuilder
{
public:
    JVRComparisonActionContainerBuilder(IZKComparisonFactoryManager& comparisons,
                                        IZKActionFactoryManager& actions, IZKErrorHandler& errors);
    ~JVRComparisonActionContainerBuilder() override;
    JVRComparisonActionContainerBuilder(JVRComparisonActionContainerBuilder const&) = delete;
    JVRComparisonActionContainerBuilder& operator=(JVRComparisonActionContainerBuilder const&) = delete;

    void addComparison(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                       IZKPropertyMap& variableTable) override;
    void addAction(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                   IZKPropertyMap& variableTable) override;
    void addComparisonActionPair(unsigned long expectedPairCount) override;
    // Pairs carry no names.
    void setComparisonActionPairName(ZKStringToken&) override {}
    // A second call gives null.
    IZKResettableAction* getContainerAndEjectOwnership() override;

private:
    // With firstPair, a new container starts with one empty pair.
    void allocateContainer(bool firstPair);
    static void stamp(IZKPropertyMap const& description, ZKEntityHandle const& entity,
                      IZKPropertyMap& variableTable);
    void reportNotBuilt(char const* what, ZKPropertyKey const& typeKey,
                        IZKPropertyMap const& description) const;

    unsigned int mCurrentPair = 0;
    JVRComparisonActionContainer* mpContainer = nullptr;
    IZKActionFactoryManager& mActions;
    IZKComparisonFactoryManager& mComparisons;
    IZKErrorHandler& mErrors;
};
