// Reads the bytes as a behaviour file (the engine's node classes registered, so files may name
// them); a graph that reads is activated, given each of its events and run and generated for a few
// frames.
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "physkit/hkError.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    hkError::setEnabled(hkbBehaviorGraphReader::kReportId, false);
    ZKGraphNodeClasses::registerClasses();
    hkbBehaviorGraph* graph = hkbBehaviorGraphReader::read(reinterpret_cast<char const*>(data), size, "fuzz");
    if (!graph)
        return 0;
    hkbContext context;
    hkbEventQueue queue;
    hkbGeneratorOutput output(4);
    graph->activate(context);
    for (int frame = 0; frame < 8; ++frame)
    {
        if (frame < graph->getData().getNumEvents())
            queue.enqueue(frame);
        graph->update(context, 0.1f, queue);
        graph->generate(context, output);
    }
    graph->deactivate(context);
    graph->removeReference();
    return 0;
}
