#include "TextEncoding.h"

#include "QuotedText.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kSaveAsUtf8 = "save it as UTF-8";

int lineAt(std::string_view text, std::size_t at)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// `bytes` in `encoding` as UTF-8, through iconv; nothing where a byte does
// not convert, with `convertedUpTo` the bytes of UTF-8 made before it.
std::optional<std::string> toUtf8(std::string_view bytes, const char* encoding, std::string& convertedUpTo)
{
    const iconv_t converter = iconv_open("UTF-8", encoding);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    const std::unique_ptr<void, int (*)(iconv_t)> close(converter, iconv_close);
    std::string out(bytes.size() + bytes.size() / 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());  // iconv's signature; it does not write there
    std::size_t inLeft = bytes.size();
    std::size_t written = 0;
    while (inLeft > 0) {
        char* to = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t result = iconv(converter, &in, &inLeft, &to, &outLeft);
        written = out.size() - outLeft;
        if (result != static_cast<std::size_t>(-1))
            break;
        if (errno != E2BIG) {
            convertedUpTo = out.substr(0, written);
            return std::nullopt;
        }
        out.resize(out.size() * 2);
    }
    out.resize(written);
    return out;
}

// Whether `text` holds a sequence of two or more bytes that is UTF-8.
bool hasUtf8Sequence(const std::string& text)
{
    for (std::size_t at = 0; at < text.size(); ++at)
        if (static_cast<unsigned char>(text[at]) >= 0x80 && utf8Sequence(text, at) > 1)
            return true;
    return false;
}

DecodedText fromMarked(const std::string& bytes, const ByteOrderMark& mark)
{
    DecodedText decoded;
    std::string convertedUpTo;
    std::optional<std::string> text = toUtf8(std::string_view(bytes).substr(mark.size), mark.encoding, convertedUpTo);
    if (!text) {
        decoded.problem = LineProblem{lineAt(convertedUpTo, convertedUpTo.size()),
                                      std::string("bytes that are not ") + mark.encoding + "; " + kSaveAsUtf8};
        return decoded;
    }
    decoded.text = std::move(*text);
    return decoded;
}

// Windows-1252 text as UTF-8, with a warning at the first line it changes.
DecodedText fromWindows1252(std::string bytes)
{
    DecodedText decoded;
    std::string convertedUpTo;
    std::optional<std::string> text =
        hasUtf8Sequence(bytes) ? std::nullopt : toUtf8(bytes, "WINDOWS-1252", convertedUpTo);
    if (!text) {
        decoded.text = std::move(bytes);
        return decoded;
    }
    const std::size_t first = static_cast<std::size_t>(
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
        bytes.begin());
    const int line = lineAt(bytes, first);
    decoded.warning = LineProblem{line, "warning: not UTF-8: read as Windows-1252 (Latin-1), so " +
                                            quotedText(bytes.substr(first, 1)) + " here is " +
                                            quotedText(text->substr(first, utf8Sequence(*text, first))) + "; " +
                                            kSaveAsUtf8 + " to be sure"};
    decoded.text = std::move(*text);
    return decoded;
}

}  // namespace

std::optional<ByteOrderMark> byteOrderMark(std::string_view bytes)
{
    // UTF-32LE's mark begins as UTF-16LE's does: the longer first.
    static const std::pair<std::string_view, ByteOrderMark> marks[] = {
        {std::string_view("\xFF\xFE\x00\x00", 4), {"UTF-32LE", 4, 4, false}},
        {std::string_view("\x00\x00\xFE\xFF", 4), {"UTF-32BE", 4, 4, true}},
        {"\xEF\xBB\xBF", {"UTF-8", 3, 1, false}},
        {"\xFF\xFE", {"UTF-16LE", 2, 2, false}},
        {"\xFE\xFF", {"UTF-16BE", 2, 2, true}},
    };
    for (const auto& [start, mark] : marks)
        if (bytes.substr(0, start.size()) == start)
            return mark;
    return std::nullopt;
}

bool isUtf8(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = utf8Sequence(text, at);
        if (size == 0)
            return false;
        at += size;
    }
    return true;
}

DecodedText decodeText(std::string bytes)
{
    DecodedText decoded;
    const std::optional<ByteOrderMark> mark = byteOrderMark(bytes);
    if (mark && mark->unitBytes > 1)
        decoded = fromMarked(bytes, *mark);
    else if (mark)
        decoded.text = std::move(bytes.erase(0, mark->size));
    else if (isUtf8(bytes))
        decoded.text = std::move(bytes);
    else
        decoded = fromWindows1252(std::move(bytes));
    const std::size_t nul = decoded.text.find('\0');
    if (!decoded.problem && nul != std::string::npos)
        decoded.problem = LineProblem{lineAt(decoded.text, nul), "a NUL byte: not a text file"};
    return decoded;
}

std::size_t characterCount(const std::string& utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
