/*
 * Builds the event object pair by pair and stores it only once it is complete.
 */
#include "services/ZRKJsonWrap.h"

#include <stdexcept>

ZRKJsonWrap::ZRKJsonWrap (std::initializer_list<Pair> pairs)
{
    nlohmann::json built;

    for (const auto& [key, value] : pairs)
    {
        // The value turns into an object at the first pair, so an empty list leaves it null and
        // fails the check below.
        if (built.is_null())
            built = nlohmann::json::object();

        built[key] = value;
    }

    if (! built.is_object())
        throw std::invalid_argument ("ZRKJsonWrap must be constructed with an object");

    json = std::move (built);
}
