#pragma once
// Blocks the test executables' plain new has taken from the host heap since the program began.
unsigned long hostAllocations();
