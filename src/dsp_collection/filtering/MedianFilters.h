#pragma once

namespace DspCollection
{
    /**
        Causal running median of three in place: x[t] <- median (x[t - 2], x[t - 1], x[t]), the
        inputs before the block taken from history[0] (two back) and history[1] (one back), which
        then hold the block's last two inputs. N < 1 changes nothing.
    */
    void medianFilter3 (float* x, int N, float* history);

    /**
        Causal running median of five in place: x[t] <- median of x[t - 4] ... x[t], with the four
        previous inputs in history[0 ... 3], oldest first. Branch-free min/max network. N < 1
        changes nothing.
    */
    void medianFilter5 (float* x, int N, float* history);
}
