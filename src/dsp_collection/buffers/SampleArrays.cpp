/*
 * Allocates and frees sample arrays through one pair of templates, so blocks must be paired with
 * malloc and free, not new and delete.
 */
#include "dsp_collection/buffers/SampleArrays.h"

#include <cstdint>
#include <cstdlib>

namespace DspCollection
{
    namespace
    {
        template <typename Element>
        Element* _allocate (int n)
        {
            if (n < 0)
                return nullptr;

            // The contents are uninitialized, and for n = 0 malloc may return null without having
            // failed.
            return static_cast<Element*> (std::malloc (static_cast<std::size_t> (n) * sizeof (Element)));
        }

        template <typename Element>
        void _release (Element*& array)
        {
            std::free (array);
            array = nullptr;
        }
    }

    float* allocFloats (int n)
    {
        return _allocate<float> (n);
    }

    double* allocDoubles (int n)
    {
        return _allocate<double> (n);
    }

    void freeArray (float*& array)
    {
        _release (array);
    }

    void freeArray (double*& array)
    {
        _release (array);
    }
}
