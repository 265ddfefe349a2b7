#pragma once

// Reads a PDF back for tests: what each page draws, interpreted from its
// content stream (texts with their font, size and fill colour; rectangles,
// lines and circles with their colours and line width), plus what qpdf,
// pdfinfo and pdftotext say of the file. Graphics states saved and
// restored (q, Q) are followed; clipping is recorded, not applied.

#include <string>
#include <vector>

struct Colour {
    float r = 0, g = 0, b = 0;
    bool operator==(const Colour& other) const { return r == other.r && g == other.g && b == other.b; }
};
Colour grey(float level);

struct PdfText {
    float x, y;        // start of the baseline
    std::string font;  // base font name without a subset's tag, e.g. Helvetica-Bold, DejaVuSans,Book
    float size;
    Colour fill;
    // The bytes shown, escapes resolved; for a font of two-byte codes (an
    // embedded TrueType font) the characters its ToUnicode map gives them,
    // in UTF-8, U+FFFD where it gives none.
    std::string text;
    int order = 0;  // of painting on the page, shared by all kinds
};

struct PdfRect {
    float x, y, width, height;
    bool filled, stroked;
    Colour fill, stroke;
    float lineWidth;
    int order = 0;
};

struct PdfLine {
    float x1, y1, x2, y2;
    Colour stroke;
    float lineWidth;
    int order = 0;  // the segments of one subpath share theirs
};

struct PdfCircle {
    float x, y, radius;
    bool filled, stroked;
    Colour fill, stroke;
    float lineWidth;
    int order = 0;
};

struct PdfPage {
    std::vector<PdfText> texts;
    std::vector<PdfRect> rects;
    std::vector<PdfLine> lines;  // each segment of every stroked path
    std::vector<PdfCircle> circles;
    std::string content;         // the page's content stream as written
    std::vector<PdfRect> clips;  // rectangles set as clipping paths (re W n)

    // The texts whose content is exactly `text`.
    std::vector<PdfText> textsReading(const std::string& text) const;
};

struct PdfFile {
    std::vector<PdfPage> pages;

    // Fails the calling test unless qpdf --check passes.
    static PdfFile read(const std::string& path);
};

// qpdf --check: whether it passes, and what it printed.
bool qpdfCheck(const std::string& path, std::string* output = nullptr);
// The page count that pdfinfo reports.
int pdfinfoPages(const std::string& path);
// pdftotext's text of the file, in reading order.
std::string pdftotext(const std::string& path);
// The text of every barcode that zbarimg reads on the file's pages printed
// at 300 dpi, page by page, sorted within a page. zbar reads a symbol
// once per page however often it is printed there.
std::vector<std::string> barcodesRead(const std::string& path);

// A word as pdftotext -bbox places it (PDF points, y downwards from the top).
struct PdfWord {
    int page;  // from 1
    double xMin, yMin, xMax, yMax;
    std::string text;
};
std::vector<PdfWord> pdfWords(const std::string& path);
// Every two words on one page whose boxes overlap, as "\"a\" and \"b\"".
std::vector<std::string> overlappingWords(const std::vector<PdfWord>& words);
