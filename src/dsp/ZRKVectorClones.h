#pragma once

/**
    Marks a block loop to be compiled twice on x86-64, for AVX2 and for the baseline, with the
    choice made once when the library loads. Both clones perform the same IEEE operations (no
    fused multiply-add), so their results are identical; AVX2 only runs eight lanes at a time.

    A ThreadSanitizer build has a single version: the loader runs the choice before the
    sanitizer's runtime is ready, and the instrumented chooser would crash there.
*/
#if defined(__x86_64__) && defined(__GNUC__) && ! defined(__clang__) && ! defined(__SANITIZE_THREAD__)
 #define ZRK_VECTOR_CLONES __attribute__ ((target_clones ("avx2", "default")))
#else
 #define ZRK_VECTOR_CLONES
#endif

/**
    Makes a law that is too long for the compiler's own judgement inline into its block loop
    anyway: called out of line, the loop would not vectorise.
*/
#if defined(__GNUC__)
 #define ZRK_ALWAYS_INLINE __attribute__ ((always_inline))
#else
 #define ZRK_ALWAYS_INLINE
#endif
