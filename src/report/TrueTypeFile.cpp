#include "TrueTypeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// The tables the library reads from every font it embeds.
constexpr const char* kTablesRead[] = {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"};

// Big-endian numbers of `bytes` at `at`.
unsigned long numberAt(const std::string& bytes, std::size_t at, int size)
{
    unsigned long value = 0;
    for (int k = 0; k < size; ++k)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return value;
}

}  // namespace

std::string trueTypeProblem(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::strerror(errno);
    std::string bytes;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed)
        return std::strerror(error);

    const unsigned long version = bytes.size() < 12 ? 0 : numberAt(bytes, 0, 4);
    if (version != 0x00010000 && version != 0x74727565)  // 1.0, or "true" as Apple's fonts have it
        return "not a TrueType font";
    const std::size_t tables = numberAt(bytes, 4, 2);
    if (12 + 16 * tables > bytes.size())
        return "a TrueType font cut short";
    std::set<std::string> present;
    for (std::size_t k = 0; k < tables; ++k) {
        const std::size_t record = 12 + 16 * k;
        if (numberAt(bytes, record + 8, 4) + numberAt(bytes, record + 12, 4) > bytes.size())
            return "a TrueType font cut short";
        present.insert(bytes.substr(record, 4));
    }
    for (const char* table : kTablesRead)
        if (present.count(table) == 0)
            return std::string("a TrueType font without its \"") + table + "\" table";
    return "";
}
