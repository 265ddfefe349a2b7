#include "CutListEditing.h"

#include "Formatted.h"
#include "Planning.h"

#include <algorithm>
#include <cmath>

double acceptedLength(double typed) { return std::isfinite(typed) ? std::max(0.0, typed) : 0.0; }

void chooseDimension(WindowState& state, int index)
{
    state.currentDim = index;
    if (index == kCustomDimension)
        return;
    state.selectedDim = dimensionOptions[index];
    state.customDim[0] = '\0';
}

void followCustomDimension(WindowState& state)
{
    if (state.customDim[0] != '\0')
        state.selectedDim = state.customDim;
}

void addPart(WindowState& state)
{
    if (!(state.lengthInput > 0.0 && state.quantityInput > 0))
        return;
    if (countPieces(state.cutList) + state.quantityInput > kMaxWindowPieces) {
        state.pieceLimitReached = true;
        return;
    }
    state.cutList.push_back(Part{state.partNumberInput, state.lengthInput, state.quantityInput, state.selectedDim});
    state.lengthInput = 0.0;
    state.quantityInput = 0;
    state.partNumberInput[0] = '\0';
    state.resultsValid = false;
    state.pieceLimitReached = false;
}

void deletePart(WindowState& state, std::size_t index)
{
    state.cutList.erase(state.cutList.begin() + static_cast<std::ptrdiff_t>(index));
    state.resultsValid = false;
    state.pieceLimitReached = false;
}

std::string partRowText(const Part& part)
{
    return formatted("%dx %.2f\" %s (%s)", part.quantity, part.length, part.dimension.c_str(), part.partNumber.c_str());
}

std::string pieceLimitText() { return formatted("Too many pieces: a cut list holds at most %lld.", kMaxWindowPieces); }

void applyStockLength(WindowState& state, int& stockLength, int edited)
{
    const int accepted = std::max(edited, 1);
    if (accepted == stockLength)
        return;
    stockLength = accepted;
    state.resultsValid = false;
}

void optimize(WindowState& state, const PartsByDimension& partsByDimension)
{
    state.cutPlan = buildCutPlan(partsByDimension, state.stockLengths);
    state.resultsValid = true;
}
