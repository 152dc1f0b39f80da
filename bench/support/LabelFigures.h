#pragma once
// Figures that only some benchmarks of a program report beside their time go in their label: the
// CSV output refuses a counter that the program's first benchmark did not have, and a filter or
// interleaving decides which one that is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

inline void labelFigures(benchmark::State& state, std::initializer_list<std::pair<char const*, double>> figures)
{
    std::string label;
    for (auto const& [name, value] : figures)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s%s %.4g", label.empty() ? "" : "; ", name, value);
        label += text;
    }
    state.SetLabel(label);
}
