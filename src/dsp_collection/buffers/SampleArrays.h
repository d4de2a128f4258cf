#pragma once

/**
    Sample arrays on the C heap. The release takes the caller's pointer and sets it to null, so
    releasing the same pointer variable twice frees the block only once.
*/
namespace DspCollection
{
    /** Room for n floats, or null when n is negative or the allocation fails. */
    float* allocFloats (int n);

    /** Room for n doubles, or null when n is negative or the allocation fails. */
    double* allocDoubles (int n);

    /** Returns the block to the C heap and nulls the pointer; null is accepted. */
    void freeArray (float*& array);

    /** Returns the block to the C heap and nulls the pointer; null is accepted. */
    void freeArray (double*& array);
}
