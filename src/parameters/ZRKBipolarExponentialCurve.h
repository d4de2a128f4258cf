#pragma once

/**
    Reshapes a normalised modulator output (centre 0.5) of a bipolar modulation connection by the
    connection's remap skew (-1..1): point-symmetric about the centre, keeping 0, 0.5 and 1 fixed.
    A positive skew moves values quickly towards the ends; skew 0 is the identity.
*/
float bipolarExponentialCurve (float x, float skew) noexcept;

/** The exponential shape factor of a remap skew (limited to -1..1); 0 for skew 0. */
float remapSkewShapeFactor (float skew) noexcept;
