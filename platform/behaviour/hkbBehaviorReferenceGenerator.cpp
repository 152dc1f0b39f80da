/*
 * Runs a nested graph inside an outer one by forwarding each generator call to it and translating
 * at the border. On update, variable values go in first, the nested graph runs, and the events it
 * raised are then moved to the outer queue under the outer graph's ids. Events handled by the
 * outer graph take the opposite path. With no graph set, the calls do nothing and the node reports
 * itself invalid.
 */
#include "behaviour/hkbBehaviorReferenceGenerator.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbNodeCloneMap.h"

hkbBehaviorReferenceGenerator::~hkbBehaviorReferenceGenerator()
{
    if (m_behavior)
        m_behavior->removeReference();
}

void hkbBehaviorReferenceGenerator::setBehavior(hkbBehaviorGraph* behavior)
{
    // Adding before releasing keeps the graph alive when the same one is set again.
    if (behavior)
        behavior->addReference();
    if (m_behavior)
        m_behavior->removeReference();
    m_behavior = behavior;
}

hkbBehaviorReferenceGenerator* hkbBehaviorReferenceGenerator::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new hkbBehaviorReferenceGenerator();
    copy->m_behaviorName = m_behaviorName;
    // Otherwise the copy has only the name and stays invalid until setBehavior is called.
    if (map.shareReferencedGraphs())
        copy->setBehavior(m_behavior);
    return copy;
}

bool hkbBehaviorReferenceGenerator::isValid(char const*& errorString) const
{
    errorString = findInvalidity();
    return errorString == nullptr;
}

char const* hkbBehaviorReferenceGenerator::findInvalidity() const
{
    return m_behavior ? nullptr : "behavior reference generator has no behavior";
}

// Goes from one graph's index through the shared external id to the other's index. Both maps must
// come from the same event linker for this to match; callers treat a negative result as no
// counterpart.
hkInt32 hkbBehaviorReferenceGenerator::mapEventId(hkbBehaviorGraph const& from, hkInt32 id, hkbBehaviorGraph const& to)
{
    if (from.getEventIdMap().isEmpty() || to.getEventIdMap().isEmpty())
        return to.getData().findEvent(from.getData().getEventName(id));
    return to.getEventIdMap().getInternal(from.getEventIdMap().getExternal(id));
}

// Needs m_behavior to be set. The two graphs may hold a variable at different indices: if inner 0
// and outer 3 both have external id 5, outer value 3 is copied to inner 0.
void hkbBehaviorReferenceGenerator::copyLinkedVariables(hkbBehaviorGraph const& from)
{
    hkbBehaviorGraphData& data = m_behavior->getData();
    for (int i = 0; i < data.getNumVariables(); ++i)
    {
        hkInt32 const external = m_behavior->getVariableIdMap().getExternal(i);
        hkInt32 const source = from.getVariableIdMap().getInternal(external);
        // Unlinked variables, those the outer graph lacks and those of differing type keep their
        // current values.
        if (external < 0 || source < 0 || from.getData().getVariableType(source) != data.getVariableType(i))
            continue;
        if (data.getVariableType(i) == hkbBehaviorGraphData::VARIABLE_TYPE_VECTOR4 ||
            data.getVariableType(i) == hkbBehaviorGraphData::VARIABLE_TYPE_QUATERNION)
            data.setVariableQuad(i, from.getData().getVariableQuad(source));
        else
            data.setVariableWord(i, from.getData().getVariableWord(source));
    }
}

void hkbBehaviorReferenceGenerator::activate(hkbContext const& context)
{
    // Drops events left undelivered from an earlier activation.
    m_raised.clear();
    if (m_behavior)
        m_behavior->activate(context);
}

void hkbBehaviorReferenceGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (!m_behavior)
        return;
    // Must precede the nested update, so that it runs on this frame's values.
    if (context.m_behavior)
        copyLinkedVariables(*context.m_behavior);
    m_behavior->update(context, timestep, m_raised);
    // An event the outer graph has no id for goes back to this graph at its next update.
    hkbEvent event;
    // The count is taken once, so requeued events are not visited again in this loop. With three
    // raised and one unmapped, it runs three times and leaves one.
    for (int pending = m_raised.getSize(); pending > 0 && m_raised.dequeue(event); --pending)
    {
        hkInt32 const id = context.m_behavior ? mapEventId(*m_behavior, event.getId(), *context.m_behavior) : -1;
        if (id >= 0)
            queue.enqueue(id, event.m_payload);
        else
            m_raised.enqueue(event.getId(), event.m_payload);
    }
}

void hkbBehaviorReferenceGenerator::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    if (!m_behavior || !context.m_behavior)
        return;
    hkInt32 const id = mapEventId(*context.m_behavior, event.getId(), *m_behavior);
    if (id >= 0)
        m_behavior->handleEvent(context, hkbEvent{id, event.m_payload});
}

void hkbBehaviorReferenceGenerator::deactivate(hkbContext const& context)
{
    if (m_behavior)
        m_behavior->deactivate(context);
}

void hkbBehaviorReferenceGenerator::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                             hkbGeneratorOutput& output, hkReal timeOffset) const
{
    // The nested graph produces the whole output itself, so neither argument is needed.
    static_cast<void>(childOutputs);
    static_cast<void>(timeOffset);
    if (m_behavior)
        m_behavior->generate(context, output);
}

void hkbBehaviorReferenceGenerator::updateSync(hkbContext const& context)
{
    static_cast<void>(context);
    // Exposes the nested root's sync info as this node's own; without a root the previous value
    // stays.
    if (m_behavior && m_behavior->getRootGenerator())
        m_syncInfo = m_behavior->getRootGenerator()->getSyncInfo();
}
