#pragma once
#include "property/keys/ZKPropertyKey.h"

// The property keys of the animal-behaviour layer. JVRRegisterPropertyTypes gives each its type.
// So far the keys of the body-part translation table.
extern ZKPropertyKey const kBodyPartTranslationTableToken;
extern ZKPropertyKey const kMinIndexToken;
extern ZKPropertyKey const kMaxIndexToken;
extern ZKPropertyKey const kBodyPartToken;
extern ZKPropertyKey const kBodyRegionToken;
