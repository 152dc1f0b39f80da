#include "behaviour/hkbBehaviorGraph.h"

#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbUtils.h"

#include <algorithm>

hkbBehaviorGraph::~hkbBehaviorGraph()
{
    if (m_root)
        m_root->removeReference();
}

void hkbBehaviorGraph::setRootGenerator(hkbGenerator* root)
{
    if (root)
        root->addReference();
    if (m_root)
        m_root->removeReference();
    m_root = root;
}

void hkbBehaviorGraph::activate(hkbContext const& context)
{
    if (m_active || !m_root)
        return;
    m_root->activate(context);
    m_active = true;
}

void hkbBehaviorGraph::deactivate(hkbContext const& context)
{
    if (!m_active)
        return;
    m_root->deactivate(context);
    m_active = false;
}

void hkbBehaviorGraph::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    if (!m_active || event.getId() < 0 || event.getId() >= m_data.getNumEvents())
        return;
    m_root->handleEvent(context, event);
}

void hkbBehaviorGraph::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (!m_active)
        return;
    hkbEvent event;
    for (int pending = queue.getSize(); pending > 0 && queue.dequeue(event); --pending)
        handleEvent(context, event);
    m_root->update(context, timestep, queue);
}

hkbGeneratorOutput& hkbBehaviorGraph::scratchOutput(int numPoseLocal)
{
    if (m_scratchUsed == m_scratch.size() || m_scratch[m_scratchUsed]->getNumPoseLocal() != numPoseLocal)
    {
        auto output = std::make_unique<hkbGeneratorOutput>(numPoseLocal);
        if (m_scratchUsed == m_scratch.size())
            m_scratch.push_back(std::move(output));
        else
            m_scratch[m_scratchUsed] = std::move(output);
    }
    return *m_scratch[m_scratchUsed++];
}

void hkbBehaviorGraph::generateNode(hkbContext const& context, hkbGenerator const& node, hkbGeneratorOutput& output)
{
    hkbGenerator::ChildrenInfo children;
    node.getChildren(hkbGenerator::FLAG_ACTIVE_ONLY, children);
    // A child's own children push and pop above its entry, so the entries stay in child order.
    std::size_t const base = m_childOutputs.size();
    for (hkbGenerator* child : children.m_children)
    {
        hkbGeneratorOutput& childOutput = scratchOutput(output.getNumPoseLocal());
        hkbGeneratorOutputUtils::copyGeneratorOutput(output, childOutput);
        childOutput.clearTrackWeights();
        m_childOutputs.push_back(&childOutput);
        generateNode(context, *child, childOutput);
    }
    node.generate(context, m_childOutputs.data() + base, output, 0.0f);
    m_childOutputs.resize(base);
}

void hkbBehaviorGraph::generate(hkbContext const& context, hkbGeneratorOutput& output)
{
    if (!m_active)
        return;
    m_scratchUsed = 0;
    generateNode(context, *m_root, output);
}

void hkbBehaviorGraph::setActiveGeneratorLocalTime(hkbContext const& context, hkbGenerator* generator, hkReal localTime)
{
    if (!m_active)
        return;
    std::vector<hkbGenerator*> active;
    hkbUtils::collectNodesLeafFirst(m_root, hkbGenerator::FLAG_ACTIVE_ONLY, active);
    if (std::find(active.begin(), active.end(), generator) != active.end())
        generator->setLocalTime(context, localTime);
}
