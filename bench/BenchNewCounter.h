#pragma once
// Counts the global operator new calls of a benchmark executable that links BenchNewCounter.cpp, so
// a benchmark can report how many allocations a frame makes.
extern long gBenchNewCount;
