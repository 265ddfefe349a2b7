#pragma once

// The lines of the results preview.

#include "CutModel.h"

#include <string>

// "Total Stocks Used: N", N counted over all dimensions.
std::string totalStocksText(const CutPlan& plan);

// "Dimension: <label> (Stock Length: <length>)".
std::string dimensionHeadingText(const std::string& dimension, int stockLength);

// "  Stock <number>: " then each cut as `48.00" ` and then the usage as
// "(<used> / <stockLength>)". Each cut's text is cut to 31 characters and
// the usage to 63, as the window's fixed text buffers hold.
std::string stockLineText(int number, const StockCuts& cuts, int stockLength);
