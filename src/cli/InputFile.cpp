#include "InputFile.h"

#include "TextEncoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// "1 GiB", "64 KiB" or "100 bytes".
std::string sizeText(std::uintmax_t bytes)
{
    if (bytes >= (1u << 30) && bytes % (1u << 30) == 0)
        return std::to_string(bytes >> 30) + " GiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// What a file that starts with `start` is, when it is certainly no text:
// "an ELF executable"; "" for what may be text.
std::string binaryKind(std::string_view start, std::size_t sniffed)
{
    static const std::array<std::pair<std::string_view, const char*>, 12> magic = {{
        {"\x7F"
         "ELF",
         "an ELF executable"},
        {"\xCF\xFA\xED\xFE", "a Mach-O executable"},
        {"\x1F\x8B", "a gzip file"},
        {"BZh", "a bzip2 file"},
        {std::string_view("\xFD"
                          "7zXZ\x00",
                          6),
         "an xz file"},
        {"\x28\xB5\x2F\xFD", "a zstd file"},
        {"7z\xBC\xAF\x27\x1C", "a 7-Zip file"},
        {"PK\x03\x04", "a ZIP file (an .xlsx or .ods spreadsheet is one: export it as CSV)"},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "an .xls spreadsheet (export it as CSV)"},
        {"%PDF-", "a PDF"},
        {"\x89PNG\r\n\x1A\n", "a PNG image"},
        {"\xFF\xD8\xFF", "a JPEG image"},
    }};
    for (const auto& [bytes, kind] : magic)
        if (start.substr(0, bytes.size()) == bytes &&
            // "BZh" may start a part number: a bzip2 block follows it.
            (bytes != "BZh" || (start.size() >= 10 && start.substr(4, 6) == "1AY&SY")))
            return "it starts as " + std::string(kind);
    const std::string_view first = start.substr(0, sniffed);
    if (first.find('\0') == std::string_view::npos)
        return {};
    // ASCII in UTF-16 has a NUL in every other byte, and none between.
    std::array<std::size_t, 2> byPlace{};
    for (std::size_t k = 0; k < first.size(); ++k)
        byPlace[k % 2] += first[k] == '\0';
    const std::size_t half = first.size() / 2;
    if (half >= 2 && std::max(byPlace[0], byPlace[1]) * 10 >= half * 9 && std::min(byPlace[0], byPlace[1]) == 0)
        return "NUL bytes in every other place, as in UTF-16 without a byte order mark; save it as UTF-8";
    return "NUL bytes in its first " + sizeText(sniffed);
}

// Whether the code unit at `at` is a line break.
bool lineBreakAt(std::string_view bytes, std::size_t at, std::size_t unitBytes, bool bigEndian)
{
    for (std::size_t k = 0; k < unitBytes; ++k)
        if (bytes[at + k] != (k == (bigEndian ? unitBytes - 1 : 0) ? '\n' : '\0'))
            return false;
    return true;
}

}  // namespace

InputFile readInput(std::istream& in, std::optional<std::uintmax_t> size, const InputLimits& limits)
{
    InputFile file;
    const auto refuse = [&](int line, std::string problem) {
        file.line = line;
        file.problem = std::move(problem);
        return file;
    };
    const std::string tooLarge = "more than " + sizeText(limits.fileBytes) + ", the most an input file may be";
    if (size && *size > limits.fileBytes)
        return refuse(0, tooLarge);
    std::string bytes;
    if (size)
        bytes.reserve(static_cast<std::size_t>(*size));
    std::size_t unitBytes = 1;  // of the encoding's code units
    bool bigEndian = false;
    std::size_t scanned = 0;    // the whole code units looked at
    std::size_t lineStart = 0;  // where the line being read starts
    int line = 1;
    const std::string tooLong = "a line longer than " + sizeText(limits.lineBytes) + ", the most a line may be";
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > limits.fileBytes)
            return refuse(0, tooLarge);
        bytes.append(buffer, got);
        if (bytes.size() == got) {
            // The first bytes. UTF-16 and UTF-32 have NUL bytes in their text.
            if (const std::optional<ByteOrderMark> mark = byteOrderMark(bytes); mark && mark->unitBytes > 1) {
                unitBytes = mark->unitBytes;
                bigEndian = mark->bigEndian;
            } else if (const std::string kind = binaryKind(bytes, limits.sniffedBytes); !kind.empty()) {
                return refuse(0, "not a text file: " + kind);
            }
        }
        const std::size_t complete = bytes.size() - bytes.size() % unitBytes;
        for (std::size_t at = scanned; (at = bytes.find('\n', at)) < complete; ++at) {
            const std::size_t unitStart = at - at % unitBytes;
            if (!lineBreakAt(bytes, unitStart, unitBytes, bigEndian))
                continue;
            if (unitStart - lineStart > limits.lineBytes)
                return refuse(line, tooLong);
            ++line;
            lineStart = unitStart + unitBytes;
        }
        scanned = complete;
        if (complete - lineStart > limits.lineBytes)
            return refuse(line, tooLong);
    }
    if (!in.eof())
        return refuse(0, std::strerror(errno));
    file.bytes = std::move(bytes);
    return file;
}

InputFile readInputFile(const std::string& path, const InputLimits& limits)
{
    struct stat status;
    const bool known = (path == "-" ? fstat(STDIN_FILENO, &status) : stat(path.c_str(), &status)) == 0;
    const std::optional<std::uintmax_t> size =
        known && S_ISREG(status.st_mode) ? std::optional<std::uintmax_t>(status.st_size) : std::nullopt;
    if (path == "-")
        return readInput(std::cin, size, limits);
    std::ifstream file(path, std::ios::binary);
    return readInput(file, size, limits);
}
