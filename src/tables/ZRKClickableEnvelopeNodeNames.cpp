/*
 * Keeps one immutable name set in a function-local static, initialised thread-safely.
 */
#include "tables/ZRKClickableEnvelopeNodeNames.h"

const ZRKClickableEnvelopeNodeNames& ZRKClickableEnvelopeNodeNames::get()
{
    static const ZRKClickableEnvelopeNodeNames names;
    return names;
}
