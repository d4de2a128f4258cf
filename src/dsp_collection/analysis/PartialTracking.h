#pragma once

/**
    Continues frequency tracks from one analysis frame to the next by matching them to the new
    frame's spectral peaks, for a frame length n (h = n / 2 bins).

    binFrequencies holds a frequency per bin (cycles per sample) and peakFlags a value per bin
    that is above 0 where the bin holds a peak. tracks holds at least 2h + 1 floats: the first
    trackCount are the track frequencies in ascending order; the rest is working space (element h
    receives -1 and elements h + 1 ... 2h the peak flags on every call).

    Each track searches the free peaks within 5 % of its bin position and takes the closest,
    unless that one lies closer to the next track, in which case it takes its runner-up if it has
    one or ends. The new list is in ascending bin order: continuing tracks with their running
    number among the continued tracks as link, newly born peaks with link -1. bins and links
    receive up to h entries; trackCount the new count. A count above h is clamped to h and a
    negative one taken as 0; n < 2 changes nothing.
*/
namespace DspCollection
{
    void continuePartialTracks (int* bins, int* links, int& trackCount, const float* binFrequencies,
                                const float* peakFlags, float* tracks, int n);
}
