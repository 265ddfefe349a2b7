#pragma once

#include "PdfReading.h"
#include "ReportSections.h"
#include "TempDir.h"
#include "generatePDF.h"

#include <gtest/gtest.h>

// Writes reports into a temporary folder and reads them back.
class ReportTest : public ::testing::Test {
protected:
    // The report must be written; it is read back (qpdf --check included).
    PdfFile write(const CutPlan& plan, const StockLengthTable& stockLengths, const CutList& cutList)
    {
        path = folder / ("report" + std::to_string(++count) + ".pdf");
        const ReportOutcome outcome = generatePDF(plan, stockLengths, cutList, path);
        EXPECT_TRUE(outcome.written) << outcome.failure;
        return PdfFile::read(path);
    }

    // A rendering, which must have succeeded, written into the folder and
    // read back.
    PdfFile readBack(const RenderedReport& rendered)
    {
        EXPECT_TRUE(rendered.rendered) << rendered.failure;
        path = folder / ("rendered" + std::to_string(++count) + ".pdf");
        writeFile(path, rendered.bytes);
        return PdfFile::read(path);
    }

    TempDir folder;
    std::string path;  // of the last report
    int count = 0;
};

// The A4 page the report uses, in points.
constexpr float kPageWidth = 595.276f;
constexpr float kPageHeight = 841.89f;
