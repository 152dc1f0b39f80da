/*
 * Registers two action factories and two comparison factories with the managers passed in, each
 * under its type constant. The references given to the constructor are passed on to the factories,
 * so the objects behind them have to outlive the factories' use.
 */
#include "game/app/QXInterimRuleFactoryRegistrar.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKActionFactoryManager.h"
#include "logic/rules/IZKComparisonFactoryManager.h"
#include "logic/rules/ZKActionGroupFactory.h"
#include "logic/rules/ZKPropertyComparisonFactory.h"
#include "logic/rules/ZKSendMessageActionFactory.h"
#include "logic/rules/ZKTimeOutComparisonFactory.h"
#include "property/keys/ZKUPropKeys.h"

QXInterimRuleFactoryRegistrar::QXInterimRuleFactoryRegistrar(
    IZKActionFactoryManager& actions, IZKComparisonFactoryManager& comparisons,
    IZKUMessageHandler& messageHandler, IZKUMessageFactory const& messageFactory,
    IZKDataSourceContainer const& dataSources, ZKEntityDataSourceRegistry const& registry,
    ZKUTimekeeper const& gameTime, IZKErrorHandler& errors)
{
    // The group factory receives the same manager it is being added to, which gives it access to
    // the other action factories, including those added later.
    actions.addFactory(ZKActionFactoryTypes::kActionGroup,
                       new (kAllocBucketGeneral) ZKActionGroupFactory(actions));
    actions.addFactory(ZKActionFactoryTypes::kSendMessage,
                       new (kAllocBucketGeneral) ZKSendMessageActionFactory(messageHandler, messageFactory));
    // The integer comparison is bound to kIntValueToken as its value key and reports through
    // errors.
    comparisons.addFactory(ZKComparisonFactoryTypes::kIntPropertyComparison,
                           new (kAllocBucketGeneral) ZKPropertyComparisonFactory<int>(
                               kIntValueToken, dataSources, registry, errors));
    comparisons.addFactory(ZKComparisonFactoryTypes::kTimeOut,
                           new (kAllocBucketGeneral) ZKTimeOutComparisonFactory(gameTime));
}
