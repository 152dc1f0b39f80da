/*
 * Runs a tree of generators by keeping a list of active nodes and comparing it with what the root
 * reaches now, so that nodes are activated and deactivated in one place. Events, updates and
 * output each walk down from the root over the active children. The walks share the graph's
 * working lists, so a running flag keeps one from starting inside another. Until the graph is
 * activated these calls do nothing, and generate works from the state the last update left.
 */
#include "behaviour/hkbBehaviorGraph.h"

#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbNodeCloneMap.h"
#include "behaviour/hkbUtils.h"

#include <algorithm>
#include <cstdio>

hkbBehaviorGraph::hkbBehaviorGraph(hkbGenerator* root, hkbBehaviorGraphData const& data)
    : m_data(data)
{
    setRootGenerator(root);
}

hkbBehaviorGraph::~hkbBehaviorGraph()
{
    if (m_root)
        m_root->removeReference();
}

void hkbBehaviorGraph::setRootGenerator(hkbGenerator* root)
{
    // The new root is referenced before the old one is released, so setting the same root again
    // can't destroy it in between.
    if (root)
        root->addReference();
    if (m_root)
        m_root->removeReference();
    m_root = root;
    m_precomputed = false;
}

hkbBehaviorGraph* hkbBehaviorGraph::clone(bool cloneNodes, bool shareReferencedGraphs) const
{
    auto* copy = new hkbBehaviorGraph();
    copy->setName(getName());
    copy->m_data = m_data;
    copy->m_eventIdMap = m_eventIdMap;
    copy->m_variableIdMap = m_variableIdMap;
    copy->m_attributeIdMap = m_attributeIdMap;
    if (!cloneNodes)
    {
        copy->setRootGenerator(m_root);
        return copy;
    }
    hkbNodeCloneMap map(shareReferencedGraphs);
    copy->setRootGenerator(map.getClone(m_root));
    if (map.hasFailed())
    {
        std::fprintf(stderr, "hkbBehaviorGraph: graph '%s' could not be cloned\n", getName().c_str());
        copy->removeReference();
        return nullptr;
    }
    return copy;
}

// Nodes reach their variables through m_behavior, so each run passes a copy that points at this
// graph and leaves the caller's context as it was.
hkbContext hkbBehaviorGraph::contextOfThisGraph(hkbContext const& context)
{
    hkbContext own = context;
    own.m_behavior = this;
    return own;
}

// Callers test m_active before this, because success sets the flag and obliges them to clear it
// when the walk ends.
bool hkbBehaviorGraph::enter()
{
    if (m_running)
    {
        std::fprintf(stderr, "hkbBehaviorGraph: graph '%s' runs inside itself; the inner run is skipped\n",
                     getName().c_str());
        return false;
    }
    m_running = true;
    return true;
}

bool hkbBehaviorGraph::isActiveNode(hkbGenerator const* node) const
{
    return std::find(m_activeNodes.begin(), m_activeNodes.end(), node) != m_activeNodes.end();
}

bool hkbBehaviorGraph::visitOnce(hkbGenerator* node)
{
    if (std::find(m_visited.begin(), m_visited.end(), node) != m_visited.end())
        return false;
    m_visited.push_back(node);
    return true;
}

void hkbBehaviorGraph::requestReset(hkbGenerator* generator)
{
    if (generator && std::find(m_pendingResets.begin(), m_pendingResets.end(), generator) == m_pendingResets.end())
        m_pendingResets.push_back(generator);
}

void hkbBehaviorGraph::activate(hkbContext const& context)
{
    if (m_active || !m_root)
        return;
    m_active = true;
    m_activeNodes.clear();
    m_pendingResets.clear();
    hkbContext const own = contextOfThisGraph(context);
    if (!m_precomputed)
    {
        std::vector<hkbGenerator*> nodes;
        hkbUtils::collectNodesLeafFirst(m_root, 0, nodes);
        for (hkbGenerator* node : nodes)
            node->precompute(own);
        m_precomputed = true;
    }
    refreshActiveNodes(own);
}

void hkbBehaviorGraph::deactivate(hkbContext const& context)
{
    if (!m_active)
        return;
    // Inactive first, so a node that leads back into the graph finds nothing left to do.
    m_active = false;
    hkbContext const own = contextOfThisGraph(context);
    // Moving the list out leaves m_activeNodes empty while the nodes shut down, and going
    // backwards reaches children before their parents.
    m_nextActiveNodes.clear();
    m_nextActiveNodes.swap(m_activeNodes);
    for (auto node = m_nextActiveNodes.rbegin(); node != m_nextActiveNodes.rend(); ++node)
        (*node)->deactivate(own);
    m_nextActiveNodes.clear();
}

void hkbBehaviorGraph::refreshActiveNodes(hkbContext const& context)
{
    // Resets come first: they take nodes off the active list, so collectActive sees them as new
    // and activates them again. Newcomers start before leavers stop: with root, walk, leg active
    // and root, run now reached, run is activated, then leg and walk are deactivated.
    applyResets(context);
    m_nextActiveNodes.clear();
    collectActive(context, m_root);
    // Children follow their parents in the list, so going backwards leaves parents last.
    for (auto node = m_activeNodes.rbegin(); node != m_activeNodes.rend(); ++node)
        if (std::find(m_nextActiveNodes.begin(), m_nextActiveNodes.end(), *node) == m_nextActiveNodes.end())
            (*node)->deactivate(context);
    m_activeNodes.swap(m_nextActiveNodes);
}

template <class Step> void hkbBehaviorGraph::runBound(hkbContext const& context, hkbGenerator* node, Step step)
{
    bool const bound = !node->m_variableBindings.isEmpty() && context.m_behavior;
    if (bound)
        node->m_variableBindings.copyVariablesToMembers(context.m_behavior->getData(), node);
    step();
    if (bound)
        node->m_variableBindings.copyMembersToVariables(node, context.m_behavior->getData());
}

void hkbBehaviorGraph::collectActive(hkbContext const& context, hkbGenerator* node)
{
    if (std::find(m_nextActiveNodes.begin(), m_nextActiveNodes.end(), node) != m_nextActiveNodes.end())
        return;
    // Listed before its children are visited, so a node shared by two parents, or one that leads
    // back to itself, is taken once. Activation comes before getChildren, since it may settle
    // which children are active.
    m_nextActiveNodes.push_back(node);
    if (!isActiveNode(node))
        runBound(context, node, [&] { node->activate(context); });
    hkbGenerator::ChildrenInfo children(m_childStack);
    node->getChildren(hkbGenerator::FLAG_ACTIVE_ONLY, children);
    for (int i = 0; i < children.getSize(); ++i)
        collectActive(context, children.getGenerator(i));
}

void hkbBehaviorGraph::applyResets(hkbContext const& context)
{
    // The size is read anew on each pass and access is by index, so a reset requested by a node
    // during its deactivation is still taken up by this loop.
    for (std::size_t i = 0; i < m_pendingResets.size(); ++i)
        if (isActiveNode(m_pendingResets[i]))
            deactivateSubtree(context, m_pendingResets[i]);
    m_pendingResets.clear();
}

void hkbBehaviorGraph::deactivateSubtree(hkbContext const& context, hkbGenerator* node)
{
    auto const place = std::find(m_activeNodes.begin(), m_activeNodes.end(), node);
    if (place == m_activeNodes.end())
        return;
    // Leaving the list before the recursion ends cycles; the node itself is deactivated after its
    // children.
    m_activeNodes.erase(place);
    hkbGenerator::ChildrenInfo children(m_childStack);
    node->getChildren(hkbGenerator::FLAG_ACTIVE_ONLY, children);
    for (int i = 0; i < children.getSize(); ++i)
        deactivateSubtree(context, children.getGenerator(i));
    node->deactivate(context);
}

void hkbBehaviorGraph::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    if (!m_active || !enter())
        return;
    handleEventNow(contextOfThisGraph(context), event);
    m_running = false;
}

void hkbBehaviorGraph::handleEventNow(hkbContext const& own, hkbEvent const& event)
{
    if (event.getId() < 0 || event.getId() >= m_data.getNumEvents())
        return;
    m_handled.clear();
    // Each pass reaches only the nodes active when it starts; one that joins waits for the next.
    std::size_t handled = 0;
    // Example: root and a state machine take the event in the first pass, count 0 to 2, and the
    // machine enters a state whose node joins. The second pass reaches that node, 2 to 3; the
    // third adds none and the loop ends. m_visited is cleared each time so the walk can cross
    // handled parents again, while m_handled keeps them from seeing the event twice.
    do
    {
        handled = m_handled.size();
        m_visited.clear();
        dispatchEvent(own, m_root, event);
        refreshActiveNodes(own);
    } while (m_handled.size() > handled);
}

bool hkbBehaviorGraph::handleOnce(hkbGenerator* node)
{
    if (std::find(m_handled.begin(), m_handled.end(), node) != m_handled.end())
        return false;
    m_handled.push_back(node);
    return true;
}

void hkbBehaviorGraph::dispatchEvent(hkbContext const& context, hkbGenerator* node, hkbEvent const& event)
{
    if (!isActiveNode(node) || !visitOnce(node))
        return;
    if (handleOnce(node))
        node->handleEvent(context, event);
    // A child that ignores events hides its whole subtree on this path, though another parent can
    // still lead there.
    hkbGenerator::ChildrenInfo children(m_childStack);
    node->getChildren(hkbGenerator::FLAG_ACTIVE_ONLY, children);
    for (int i = 0; i < children.getSize(); ++i)
        if (!children.get(i).m_ignoreEvents)
            dispatchEvent(context, children.getGenerator(i), event);
}

void hkbBehaviorGraph::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (!m_active || !enter())
        return;
    hkbContext const own = contextOfThisGraph(context);
    hkbEvent event;
    // The count is taken once, so with three events queued the loop takes at most three, even if
    // handling them adds more.
    for (int pending = queue.getSize(); pending > 0 && queue.dequeue(event); --pending)
        handleEventNow(own, event);
    for (std::size_t i = m_activeNodes.size(); i-- > 0;)
        m_activeNodes[i]->updateSync(own);
    refreshActiveNodes(own);
    m_visited.clear();
    updateNode(own, m_root, timestep, queue);
    refreshActiveNodes(own);
    m_running = false;
}

void hkbBehaviorGraph::updateNode(hkbContext const& context, hkbGenerator* node, hkReal timestep, hkbEventQueue& queue)
{
    // A node that joined during this update starts with the next one.
    if (!isActiveNode(node) || !visitOnce(node))
        return;
    runBound(context, node, [&] { node->update(context, timestep, queue); });
    hkbGenerator::ChildrenInfo children(m_childStack);
    node->getChildren(hkbGenerator::FLAG_ACTIVE_ONLY, children);
    hkbGeneratorSyncInfo const& parent = node->getSyncInfo();
    for (int i = 0; i < children.getSize(); ++i)
    {
        hkbGenerator::ChildInfo const child = children.get(i);
        hkbGeneratorSyncInfo const& own = child.m_generator->getSyncInfo();
        // A synced child covers the fraction of its cycle that its parent covers of its own.
        bool const synced = child.m_syncThisChild && parent.m_baseFrequency > 0.0f && own.m_baseFrequency > 0.0f;
        // Example: timestep 0.1, parent speed 1 and frequency 0.5, child speed 2 and frequency 1.
        // The parent covers 0.05 of its cycle; the step is 0.1 * 0.5 / 2 = 0.025, which the
        // child's speed turns into 0.05 of its own. A speed of 0 is replaced by 1 to keep the
        // division defined.
        hkReal const speed = own.m_playbackSpeed != 0.0f ? own.m_playbackSpeed : 1.0f;
        hkReal const step = synced ? timestep * parent.m_playbackSpeed * parent.m_baseFrequency / (own.m_baseFrequency * speed)
                                   : timestep;
        updateNode(context, child.m_generator, step, queue);
    }
}

hkbGeneratorOutput& hkbBehaviorGraph::scratchOutput(int numPoseLocal)
{
    // A slot is remade when its pose count differs from the one asked for. Slots are held by
    // pointer, so references handed out earlier survive growth of the vector.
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
    hkbGenerator::ChildrenInfo children(m_childStack);
    node.getChildren(hkbGenerator::FLAG_ACTIVE_ONLY, children);
    // A child's own children push and pop above its entry, so the entries stay in child order.
    std::size_t const base = m_childOutputs.size();
    for (int i = 0; i < children.getSize(); ++i)
    {
        hkbGeneratorOutput& childOutput = scratchOutput(output.getNumPoseLocal());
        // The child starts from its parent's incoming output, but with the track weights cleared,
        // so the copied values carry no weight of their own.
        hkbGeneratorOutputUtils::copyGeneratorOutput(output, childOutput);
        childOutput.clearTrackWeights();
        m_childOutputs.push_back(&childOutput);
        generateNode(context, *children.getGenerator(i), childOutput);
    }
    // The pointer is taken after the loop because the recursion may have moved the vector's
    // storage.
    node.generate(context, m_childOutputs.data() + base, output, 0.0f);
    m_childOutputs.resize(base);
}

void hkbBehaviorGraph::generate(hkbContext const& context, hkbGeneratorOutput& output)
{
    if (!m_active || !enter())
        return;
    // Hands the scratch slots out from the first again, overwriting those of the previous call.
    m_scratchUsed = 0;
    generateNode(contextOfThisGraph(context), *m_root, output);
    m_running = false;
}

void hkbBehaviorGraph::setActiveGeneratorLocalTime(hkbContext const& context, hkbGenerator* generator, hkReal localTime)
{
    if (m_active && isActiveNode(generator))
        generator->setLocalTime(contextOfThisGraph(context), localTime);
}
