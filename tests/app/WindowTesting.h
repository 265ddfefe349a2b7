#pragma once

// Steps that many window tests take, on top of WindowDriver.

#include "WindowDriver.h"

#include <string>

inline void enterPart(WindowDriver& window, const std::string& partNumber, const std::string& length,
                      const std::string& quantity)
{
    if (!partNumber.empty())
        window.type(button("Part Number (Optional)"), partNumber);
    window.type(numberField("Part Length"), length);
    window.type(numberField("Quantity"), quantity);
    window.click(button("Add Part"));
}

// Picks a listed dimension, or types a custom one.
inline void chooseDimension(WindowDriver& window, const std::string& label)
{
    bool listed = false;
    for (const char* option : dimensionOptions)
        listed = listed || label == option;
    window.click(button("##material_dims"));
    window.click(comboEntry(listed ? label : "Custom"));
    if (!listed)
        window.type(button("Custom Dimension"), label);
}
