#pragma once

/** The six background pools, one per value; every job class of the system uses pool 0. */
enum class ZRKThreadPoolType
{
    general = 0,
    pool1,
    pool2,
    pool3,
    pool4,
    pool5,
    numTypes
};
