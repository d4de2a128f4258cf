#pragma once

namespace DspCollection
{
    /**
        Prepares a probability plot: sorts sample ascending in place; then, when normal is set,
        first[i] receives the normal quantile of Blom's plotting position (i + 0.625) / (n + 0.25),
        otherwise first is sorted ascending too (a two-sample quantile-quantile plot). n <= 0
        changes nothing.
    */
    void prepareProbabilityPlot (float* first, float* sample, int n, bool normal);
}
