#include "ReportExport.h"

#include "ReportPath.h"
#include "generatePDF.h"

void exportReport(WindowState& state)
{
    const std::string folder = getDownloadsPath();
    state.savedPath = generateUniqueFilename(folder, "materials_cuts", ".pdf");
    const ReportOutcome outcome = generatePDF(state.cutPlan, state.stockLengths, state.cutList, state.savedPath);
    if (!outcome.written) {
        state.saveFailure = outcome.failure;
        state.show_pdf_failed_popup = true;
        return;
    }
    state.show_pdf_popup = true;
    // A viewer that cannot be started leaves the report saved all the same.
    state.documentOpener.open(state.savedPath);
}
