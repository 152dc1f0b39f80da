#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKObservable;

// The observables of one state of an observer state machine.
using ZKObservableVector = std::vector<IZKObservable*, ZKAllocator<IZKObservable*, kAllocBucketGeneral>>;
