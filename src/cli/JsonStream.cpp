#include "JsonStream.h"

#include "QuotedText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

void JsonStream::next()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (counts_.empty())
        return;
    out_ << (counts_.back()++ > 0 ? ",\n" : "\n");
    for (std::size_t level = 0; level < counts_.size(); ++level)
        out_ << "  ";
}

void JsonStream::open(char bracket)
{
    next();
    out_ << bracket;
    counts_.push_back(0);
}

void JsonStream::close(char bracket)
{
    const std::size_t count = counts_.back();
    counts_.pop_back();
    if (count > 0) {
        out_ << '\n';
        for (std::size_t level = 0; level < counts_.size(); ++level)
            out_ << "  ";
    }
    out_ << bracket;
}

void JsonStream::key(const char* name)
{
    next();
    out_ << '"' << name << "\": ";
    afterKey_ = true;
}

void JsonStream::value(const std::string& text)
{
    next();
    out_ << '"';
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = utf8Sequence(text, at);
        const char c = text[at];
        if (size == 0) {
            out_ << "\xEF\xBF\xBD";  // U+FFFD, the replacement character
            ++at;
            continue;
        }
        if (c == '"' || c == '\\') {
            out_ << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            const char* named = c == '\n'   ? "\\n"
                                : c == '\r' ? "\\r"
                                : c == '\t' ? "\\t"
                                : c == '\b' ? "\\b"
                                : c == '\f' ? "\\f"
                                            : nullptr;
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            out_ << (named ? named : code);
        } else {
            out_.write(text.data() + at, static_cast<std::streamsize>(size));
        }
        at += size;
    }
    out_ << '"';
}

void JsonStream::value(double number)
{
    if (!std::isfinite(number))
        return null();
    next();
    char text[64];
    const char* end = std::to_chars(text, text + sizeof text, number).ptr;
    out_.write(text, end - text);
    if (std::string_view(text, static_cast<std::size_t>(end - text)).find_first_of(".e") == std::string_view::npos)
        out_ << ".0";
}

void JsonStream::value(long long number)
{
    next();
    out_ << number;
}

void JsonStream::value(bool truth)
{
    next();
    out_ << (truth ? "true" : "false");
}

void JsonStream::null()
{
    next();
    out_ << "null";
}
