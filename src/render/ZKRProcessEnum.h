#pragma once

// A slot of a process map, one pass of the frame: 0 to kZKRProcessSlotCount - 1.
using ZKRProcessEnum = unsigned int;
inline constexpr unsigned int kZKRProcessSlotCount = 5;
