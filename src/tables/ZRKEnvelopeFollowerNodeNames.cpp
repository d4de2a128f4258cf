/*
 * Shares one read-only name set, so references to it stay valid until exit.
 */
#include "tables/ZRKEnvelopeFollowerNodeNames.h"

const ZRKEnvelopeFollowerNodeNames& ZRKEnvelopeFollowerNodeNames::get()
{
    static const ZRKEnvelopeFollowerNodeNames names;
    return names;
}
