// Loads the bytes through the kit loader as an animation file and plays what loaded: every clip's
// control stepped past its end both ways, sampled into a pose of its binding's bones and float
// slots, and every annotation text read.
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaAnnotationTrack.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "physkit/hkError.h"
#include "physkit/hkLoader.h"
#include "physkit/hkRootLevelContainer.h"
#include "platform/physkit/SceneFileTestSupport.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Drops each report it is given, so a damaged input prints nothing through this handler.
void animationFileFuzzQuiet(void*, int, char const*) {}

// Needs a binding whose m_animation is set, which the caller checks. The control is local, so each
// clip starts from a new one.
void animationFileFuzzPlay(hkaAnimationBinding const& binding)
{
    std::vector<hkQsTransform> pose(static_cast<std::size_t>(binding.m_numberOfSkeletonBones));
    std::vector<hkReal> slots(0x8000);
    // A fixed 32768 slots, not a count taken from the binding; the pose above is sized by the
    // binding's own bone count.
    hkaDefaultAnimationControl control(&binding, true, 2);
    // The sign of a step picks the direction and its size the time: -3.0 becomes speed -1 and
    // update(3.0), so update never gets a negative time. The 0.0 step samples before any time has
    // passed.
    for (hkReal step : {0.0f, 0.4f, 1e6f, -3.0f})
    {
        control.setPlaybackSpeed(step < 0.0f ? -1.0f : 1.0f);
        control.update(step < 0.0f ? -step : step);
        control.samplePose(pose.data(), static_cast<int>(pose.size()));
        control.sampleFloatSlots(slots.data(), static_cast<int>(slots.size()));
    }
    hkaAnimation const& clip = *binding.m_animation;
    // Volatile, so the compiler must keep the sum and with it the strlen walk over each text.
    volatile std::size_t letters = 0;
    for (int t = 0; t < clip.m_numAnnotationTracks; ++t)
        for (int a = 0; a < clip.m_annotationTracks[t].m_numAnnotations; ++a)
            letters = letters + std::strlen(clip.m_annotationTracks[t].m_annotations[a].m_text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Reports are silenced before the load, since the load itself may raise them.
    hkError::setEnabled(0x414E494D, false);
    hkError::setEnabled(0x5343454E, false);
    hkError::setHandler(&animationFileFuzzQuiet, nullptr);
    // Stays alive until the clips have been played; nothing below releases root.
    hkLoader loader;
    hkRootLevelContainer* root = loadBytes(loader, std::vector<std::uint8_t>(data, data + size));
    if (!root)
        return 0;
    // The cast relies on the type name alone, so the string and the cast type must change
    // together. A file without a container plays nothing.
    if (auto* container =
            static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer")))
        for (int b = 0; b < container->m_numBindings; ++b)
            if (container->m_bindings[b] && container->m_bindings[b]->m_animation)
                animationFileFuzzPlay(*container->m_bindings[b]);
    return 0;
}
