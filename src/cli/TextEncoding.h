#pragma once

// The text of an input file in the encodings spreadsheets save in: UTF-8
// with or without a byte order mark, UTF-16 and UTF-32 with one, and
// Windows-1252 (Latin-1), as UTF-8.

#include "LineProblems.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A byte order mark: the encoding it announces, as iconv names it.
struct ByteOrderMark {
    const char* encoding;
    std::size_t size;       // of the mark
    std::size_t unitBytes;  // of a code unit: 1, 2 or 4
    bool bigEndian;
};

// The mark `bytes` start with, if any.
std::optional<ByteOrderMark> byteOrderMark(std::string_view bytes);

struct DecodedText {
    // UTF-8 without a byte order mark, or bytes as they were where some are
    // not UTF-8 and the file is not Windows-1252 as a whole: those are for
    // the readers to name, field by field.
    std::string text;
    std::optional<LineProblem> problem;  // the file cannot be read as text at all
    std::optional<LineProblem> warning;  // read as Windows-1252
};

// Text that is not UTF-8 is read as Windows-1252 when every byte of it is
// one and none of it reads as UTF-8 sequences: a file that is UTF-8 but
// for a few bytes is no Windows-1252 file. A NUL byte is no text.
DecodedText decodeText(std::string bytes);

// Whether `text` is UTF-8 throughout.
bool isUtf8(const std::string& text);

// The characters of UTF-8 text: its bytes that begin one.
std::size_t characterCount(const std::string& utf8);
