#pragma once

/** How a request moves its answer: into memory (Standard) or into its target file (Download). */
enum class ZRKRequestType : int
{
    Standard = 0,
    Download = 1
};
