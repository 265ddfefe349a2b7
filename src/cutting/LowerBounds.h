#pragma once

#include "IntegerModel.h"

// Martello and Toth's L2 for bin packing: the fewest bars of capacity
// `capacity` that the items (boundSize, demand) can need, from the pieces
// too large to share a bar with each other and the room they leave. Valid
// for one stock length.
long long martelloTothL2(const IntegerModel& model, long long capacity);
