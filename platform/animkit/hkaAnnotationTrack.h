#pragma once
#include "hkbase/hkBaseTypes.h"

// Texts at times of a clip (a footstep's sound, a hit), on a track named after its bone.
struct hkaAnnotationTrack
{
    struct Annotation
    {
        hkReal m_time = 0.0f;
        char const* m_text = nullptr;
    };

    char const* m_trackName = nullptr;
    Annotation* m_annotations = nullptr;
    hkInt32 m_numAnnotations = 0;
};
