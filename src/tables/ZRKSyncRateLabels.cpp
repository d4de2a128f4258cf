/*
 * Fills five independent label lists whose positions serve as sync indices, so an index is
 * meaningful only with its own list.
 */
#include "tables/ZRKSyncRateLabels.h"

// The first two lists mirror each other: entry i of one is the same length as entry 30 - i of the
// other, as with "1 Bar D" at 22 and "1.5 Bar" at 8. Triplets last two thirds and dotted values
// one and a half times the plain division, which is why "1/64 T" sorts between "1/128" and "1/128
// D".
ZRKSyncRateLabels::ZRKSyncRateLabels()
    : syncRateNames { "1/128", "1/64 T", "1/128 D", "1/64", "1/32 T", "1/64 D", "1/32", "1/16 T",
                      "1/32 D", "1/16", "1/8 T", "1/16 D", "1/8", "1/4 T", "1/8 D", "1/4",
                      "1/2 T", "1/4 D", "1/2", "1 Bar T", "1/2 D", "1 Bar", "1 Bar D", "2 Bar",
                      "3 Bar", "4 Bar", "6 Bar", "8 Bar", "12 Bar", "16 Bar", "32 Bar" },
      syncRateInvertedNames { "32 Bar", "16 Bar", "12 Bar", "8 Bar", "6 Bar", "4 Bar", "3 Bar", "2 Bar",
                              "1.5 Bar", "1 Bar", "1/2 D", "1/1 T", "1/2", "1/4 D", "1/2 T", "1/4",
                              "1/8 D", "1/4 T", "1/8", "1/16 D", "1/8 T", "1/16", "1/32 D", "1/16 T",
                              "1/32", "1/64 D", "1/32 T", "1/64", "1/128 D", "1/64 T", "1/128" },
      syncRateWholeNames { "1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1 Bar",
                           "2 Bar", "3 Bar", "4 Bar", "6 Bar", "8 Bar", "12 Bar", "16 Bar", "32 Bar" },
      syncRateTripletNames { "1/128 T", "1/64 T", "1/32 T", "1/16 T", "1/8 T", "1/4 T", "1/2 T", "1 Bar T" },
      syncRateDottedNames { "1/128 D", "1/64 D", "1/32 D", "1/16 D", "1/8 D", "1/4 D", "1/2 D", "1 Bar D" }
{
}

const ZRKSyncRateLabels& ZRKSyncRateLabels::get()
{
    static const ZRKSyncRateLabels labels;
    return labels;
}
