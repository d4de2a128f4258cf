#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

/**
    The properties of one usage event: a JSON value that is always an object. Built from the
    key-value pairs written at the call site; moved, never shared.
*/
class ZRKJsonWrap
{
public:
    using Pair = std::pair<std::string, nlohmann::json>;

    /**
        Stores each pair in order, a later value replacing an earlier one of the same key.
        Throws std::invalid_argument when the list is empty, since no object was built.
    */
    ZRKJsonWrap (std::initializer_list<Pair> pairs);

    /** The object. */
    const nlohmann::json& get() const noexcept { return json; }

    /** Hands the object over, leaving this wrapper empty. */
    nlohmann::json release() && noexcept { return std::move (json); }

private:
    nlohmann::json json;
};
