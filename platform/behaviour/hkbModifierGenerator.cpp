/*
 * Runs one modifier on top of one child generator. Around the modifier's activate, update and
 * modify calls, the graph's variables are copied into its bound members first and its results
 * copied back after; without a graph in the context both copies are skipped. In generate the
 * child's output is copied across and the modifier then edits that copy. A disabled modifier is
 * passed over for updates, events and generation, but is still activated and deactivated.
 */
#include "behaviour/hkbModifierGenerator.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbNodeCloneMap.h"

hkbModifierGenerator::hkbModifierGenerator(hkbGenerator* generator, hkbModifier* modifier)
    : m_generator(generator)
    , m_modifier(modifier)
{
    // The references taken here are dropped in the destructor; either pointer may be null, which
    // isValid reports.
    if (m_generator)
        m_generator->addReference();
    if (m_modifier)
        m_modifier->addReference();
}

hkbModifierGenerator::~hkbModifierGenerator()
{
    if (m_generator)
        m_generator->removeReference();
    if (m_modifier)
        m_modifier->removeReference();
}

hkbModifierGenerator* hkbModifierGenerator::clone(hkbNodeCloneMap& map) const
{
    // The new node takes its own references, while the map keeps one on each clone until it is
    // destroyed.
    return new hkbModifierGenerator(map.getClone(m_generator), map.getClone(m_modifier));
}

bool hkbModifierGenerator::isValid(char const*& errorString) const
{
    errorString = findInvalidity();
    return errorString == nullptr;
}

char const* hkbModifierGenerator::findInvalidity() const
{
    if (!m_generator)
        return "modifier generator has no generator";
    if (!m_modifier)
        return "modifier generator has no modifier";
    char const* reason = nullptr;
    // The returned bool is not used: the modifier counts as valid exactly when it leaves reason
    // null.
    m_modifier->isValid(reason);
    return reason;
}

void hkbModifierGenerator::activate(hkbContext const& context)
{
    if (!m_modifier)
        return;
    // The modifier starts from the graph's variables as they stand, and what it computes at once goes out.
    hkbBehaviorGraphData* data = context.m_behavior ? &context.m_behavior->getData() : nullptr;
    if (data)
        m_modifier->m_variableBindings.copyVariablesToMembers(*data, m_modifier);
    m_modifier->activate(context);
    if (data)
        m_modifier->m_variableBindings.copyMembersToVariables(m_modifier, *data);
}

void hkbModifierGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (!m_modifier || !m_modifier->m_enable)
        return;
    hkbBehaviorGraphData* data = context.m_behavior ? &context.m_behavior->getData() : nullptr;
    if (data)
        m_modifier->m_variableBindings.copyVariablesToMembers(*data, m_modifier);
    m_modifier->updateWithQueue(context, timestep, queue);
    if (data)
        m_modifier->m_variableBindings.copyMembersToVariables(m_modifier, *data);
}

void hkbModifierGenerator::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    if (m_modifier && m_modifier->m_enable)
        m_modifier->handleEvent(context, event);
}

void hkbModifierGenerator::deactivate(hkbContext const& context)
{
    // No check of m_enable, so a modifier switched off after activation still gets its deactivate.
    if (m_modifier)
        m_modifier->deactivate(context);
}

void hkbModifierGenerator::getChildren(int flags, ChildrenInfo& info) const
{
    static_cast<void>(flags);
    if (m_generator)
        info.add(m_generator);
}

void hkbModifierGenerator::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                    hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(timeOffset);
    if (!m_generator)
        return;
    // Index 0 is the sole child getChildren adds, so this entry exists whenever m_generator is
    // set. The copy comes before the enable test so that a disabled modifier still passes the
    // child's output on.
    hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[0], output);
    if (!m_modifier || !m_modifier->m_enable)
        return;
    hkbBehaviorGraphData* data = context.m_behavior ? &context.m_behavior->getData() : nullptr;
    // Copied in again although update did so, because variables can change between the two calls.
    if (data)
        m_modifier->m_variableBindings.copyVariablesToMembers(*data, m_modifier);
    m_modifier->modify(context, output);
    if (data)
        m_modifier->m_variableBindings.copyMembersToVariables(m_modifier, *data);
}

void hkbModifierGenerator::updateSync(hkbContext const& context)
{
    static_cast<void>(context);
    // Taking over the child's cycle lets a parent synchronise this node as if it were the child,
    // which relies on children being refreshed first.
    if (m_generator)
        m_syncInfo = m_generator->getSyncInfo();
}
