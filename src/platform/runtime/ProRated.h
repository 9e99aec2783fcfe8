#pragma once

// A part of an amount: a unit's cost out of a line's amount, what one of three units refunds,
// what a returned quantity takes back. Worked exactly and rounded once, at the cent, by the
// rule of an amount shown with two decimals (halves away from zero), so the part reads the
// same as the text a grid or a statement keeps of it.

#include "platform/runtime/Currency.h"

namespace rt {

// `amount` x `part` / `whole`, exact, rounded to the cent as shown (Currency::ShownCents). The
// part and the whole are quantities, taken at four decimals as the money type takes a double
// (2, 0.5, 1.25); a whole of zero gives 0.
Currency ProRated(Currency amount, double part, double whole);

}  // namespace rt
