#include "PdfReading.h"

#include "Process.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

Colour grey(float level) { return {level, level, level}; }

std::vector<PdfText> PdfPage::textsReading(const std::string& text) const
{
    std::vector<PdfText> found;
    for (const PdfText& candidate : texts)
        if (candidate.text == text)
            found.push_back(candidate);
    return found;
}

namespace {

struct Token {
    enum Kind { Number, Name, String, Operator } kind;
    std::string text;
    float number = 0;
};

std::string literalString(const std::string& content, std::size_t& i)
{
    std::string text;
    int depth = 1;
    for (++i; i < content.size(); ++i) {
        char c = content[i];
        if (c == '\\') {
            c = content[++i];
            if (c >= '0' && c <= '7') {
                int value = 0;
                for (int digits = 0; digits < 3 && content[i] >= '0' && content[i] <= '7'; ++digits)
                    value = value * 8 + (content[i++] - '0');
                --i;
                text += static_cast<char>(value);
            } else {
                const std::map<char, char> escapes = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'b', '\b'}, {'f', '\f'}};
                text += escapes.count(c) ? escapes.at(c) : c;
            }
        } else if (c == '(') {
            ++depth;
            text += c;
        } else if (c == ')') {
            if (--depth == 0) {
                ++i;
                return text;
            }
            text += c;
        } else {
            text += c;
        }
    }
    return text;
}

// The bytes of a hexadecimal string, `i` at its "<"; leaves `i` past it.
std::string hexString(const std::string& content, std::size_t& i)
{
    const std::size_t end = content.find('>', i);
    std::string digits;
    for (++i; i < end; ++i)
        if (std::isxdigit(static_cast<unsigned char>(content[i])))
            digits += content[i];
    i = end + 1;
    std::string bytes;
    for (std::size_t k = 0; k + 1 < digits.size(); k += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(k, 2), nullptr, 16));
    return bytes;
}

std::vector<Token> tokenize(const std::string& content)
{
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < content.size();) {
        const char c = content[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(') {
            tokens.push_back({Token::String, literalString(content, i)});
        } else if (c == '<') {
            tokens.push_back({Token::String, hexString(content, i)});
        } else if (c == '/') {
            const std::size_t start = ++i;
            while (i < content.size() && !std::isspace(static_cast<unsigned char>(content[i])) &&
                   std::string("/[]()<>").find(content[i]) == std::string::npos)
                ++i;
            tokens.push_back({Token::Name, content.substr(start, i - start)});
        } else {
            const std::size_t start = i;
            while (i < content.size() && !std::isspace(static_cast<unsigned char>(content[i])) &&
                   std::string("/[]()<>").find(content[i]) == std::string::npos)
                ++i;
            if (i == start)
                ++i;  // an array bracket, which the report never uses
            const std::string word = content.substr(start, i - start);
            const bool numeric = std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '.';
            tokens.push_back({numeric ? Token::Number : Token::Operator, word, numeric ? std::stof(word) : 0});
        }
    }
    return tokens;
}

struct Point {
    float x, y;
};
struct Subpath {
    std::vector<Point> points;
    int lines = 0;
    int curves = 0;
};

// A font of the page: its base font name without a subset's tag, and for
// a font of two-byte codes what its ToUnicode map gives each code (UTF-8).
struct PageFont {
    std::string name;
    bool twoByte = false;
    std::map<unsigned, std::string> toUnicode;

    std::string textOf(const std::string& bytes) const
    {
        if (!twoByte)
            return bytes;
        std::string text;
        for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
            const unsigned code = static_cast<unsigned char>(bytes[k]) << 8 | static_cast<unsigned char>(bytes[k + 1]);
            const auto mapped = toUnicode.find(code);
            text += mapped == toUnicode.end() ? "\uFFFD" : mapped->second;
        }
        return text;
    }
};

PdfPage interpret(const std::string& content, const std::map<std::string, PageFont>& fonts)
{
    PdfPage page;
    Colour fill;
    Colour stroke;
    float lineWidth = 1;
    const PageFont* font = nullptr;
    float size = 0;
    Point textLine{0, 0};
    std::vector<PdfRect> pathRects;
    std::vector<Subpath> subpaths;
    std::vector<Token> operands;
    int painted = 0;
    bool clipping = false;  // the path being built is a clipping path
    struct State {
        Colour fill, stroke;
        float lineWidth;
    };
    std::vector<State> saved;

    for (const Token& token : tokenize(content)) {
        if (token.kind != Token::Operator) {
            operands.push_back(token);
            continue;
        }
        const std::string& op = token.text;
        auto number = [&](std::size_t k) { return operands.at(k).number; };
        if (op == "BT") {
            textLine = {0, 0};
        } else if (op == "Tf") {
            font = &fonts.at(operands.at(0).text);
            size = number(1);
        } else if (op == "Td") {
            textLine = {textLine.x + number(0), textLine.y + number(1)};
        } else if (op == "Tj") {
            page.texts.push_back(
                {textLine.x, textLine.y, font->name, size, fill, font->textOf(operands.at(0).text), ++painted});
        } else if (op == "rg") {
            fill = {number(0), number(1), number(2)};
        } else if (op == "RG") {
            stroke = {number(0), number(1), number(2)};
        } else if (op == "w") {
            lineWidth = number(0);
        } else if (op == "q") {
            saved.push_back({fill, stroke, lineWidth});
        } else if (op == "Q" && !saved.empty()) {
            fill = saved.back().fill, stroke = saved.back().stroke, lineWidth = saved.back().lineWidth;
            saved.pop_back();
        } else if (op == "W") {
            clipping = true;
        } else if (op == "re") {
            pathRects.push_back({number(0), number(1), number(2), number(3), false, false, {}, {}, 0});
        } else if (op == "m") {
            subpaths.push_back({{{number(0), number(1)}}});
        } else if (op == "l") {
            subpaths.back().points.push_back({number(0), number(1)});
            ++subpaths.back().lines;
        } else if (op == "c") {
            for (std::size_t k = 0; k < 6; k += 2)
                subpaths.back().points.push_back({number(k), number(k + 1)});
            ++subpaths.back().curves;
        } else if (op == "S" || op == "B" || op == "f" || op == "n") {
            const bool filled = op == "B" || op == "f";
            const bool stroked = op == "S" || op == "B";
            for (PdfRect rect : pathRects) {
                rect.filled = filled, rect.stroked = stroked, rect.fill = fill, rect.stroke = stroke;
                rect.lineWidth = lineWidth;
                rect.order = ++painted;
                (clipping ? page.clips : page.rects).push_back(rect);
            }
            clipping = false;
            for (const Subpath& subpath : subpaths) {
                if (subpath.curves == 4) {
                    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
                    for (const Point& p : subpath.points) {
                        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                    }
                    page.circles.push_back({(minX + maxX) / 2, (minY + maxY) / 2, (maxX - minX) / 2, filled, stroked,
                                            fill, stroke, lineWidth, ++painted});
                } else if (stroked) {
                    const int order = ++painted;  // shared by the segments of one subpath
                    for (std::size_t k = 1; k < subpath.points.size(); ++k)
                        page.lines.push_back({subpath.points[k - 1].x, subpath.points[k - 1].y, subpath.points[k].x,
                                              subpath.points[k].y, stroke, lineWidth, order});
                }
            }
            pathRects.clear();
            subpaths.clear();
        }
        operands.clear();
    }
    return page;
}

// A UTF-16BE hexadecimal string as UTF-8.
std::string utf8OfUtf16(const std::string& hex)
{
    std::vector<unsigned> units;
    for (std::size_t k = 0; k + 3 < hex.size(); k += 4)
        units.push_back(static_cast<unsigned>(std::stoul(hex.substr(k, 4), nullptr, 16)));
    std::string text;
    for (std::size_t k = 0; k < units.size(); ++k) {
        unsigned c = units[k];
        if (c >= 0xD800 && c < 0xDC00 && k + 1 < units.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++k] - 0xDC00);
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | c >> 6), text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | c >> 12), text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | c >> 18), text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F)), text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// The codes a ToUnicode CMap maps, by its bfchar and bfrange entries (the
// ones readers take; any other map gives nothing).
std::map<unsigned, std::string> toUnicodeMap(const std::string& cmap)
{
    std::map<unsigned, std::string> map;
    const auto code = [](const std::string& hex) { return static_cast<unsigned>(std::stoul(hex, nullptr, 16)); };
    const std::regex entry("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>(?:\\s*<([0-9A-Fa-f]+)>)?");
    std::string block;  // the kind of block the line is in
    std::istringstream lines(cmap);
    for (std::string line; std::getline(lines, line);) {
        std::smatch e;
        if (line.find("beginbf") != std::string::npos)
            block = line.substr(line.find("beginbf") + 5);
        else if (line.rfind("endbf", 0) == 0)
            block.clear();
        else if (block == "bfchar" && std::regex_search(line, e, entry))
            map[code(e[1])] = utf8OfUtf16(e[2]);
        else if (block == "bfrange" && std::regex_search(line, e, entry) && e[3].matched) {
            // The range's first character; the ones after it add to its last unit.
            const std::string first = e[3];
            for (unsigned c = code(e[1]); c <= code(e[2]); ++c) {
                char last[8];
                std::snprintf(last, sizeof last, "%04X", code(first.substr(first.size() - 4)) + c - code(e[1]));
                map[c] = utf8OfUtf16(first.substr(0, first.size() - 4) + last);
            }
        }
    }
    return map;
}

}  // namespace

bool qpdfCheck(const std::string& path, std::string* output)
{
    const CommandResult result = runCommand({"qpdf", "--check", path});
    if (output != nullptr)
        *output = result.output;
    return result.status == 0;
}

int pdfinfoPages(const std::string& path)
{
    const CommandResult result = runCommand({"pdfinfo", path});
    std::smatch match;
    return std::regex_search(result.output, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : -1;
}

std::string pdftotext(const std::string& path) { return runCommand({"pdftotext", path, "-"}).output; }

std::vector<std::string> barcodesRead(const std::string& path)
{
    const std::string prefix = path + "-printed";
    EXPECT_EQ(runCommand({"pdftoppm", "-r", "300", "-gray", path, prefix}).status, 0);
    std::vector<std::string> read;
    for (int page = 1; std::filesystem::exists(prefix + "-" + std::to_string(page) + ".pgm"); ++page) {
        const std::string image = prefix + "-" + std::to_string(page) + ".pgm";
        std::istringstream lines(runCommand({"zbarimg", "--raw", "-q", "--nodbus", image}).output);
        std::vector<std::string> onPage;
        for (std::string line; std::getline(lines, line);)
            onPage.push_back(line);
        std::sort(onPage.begin(), onPage.end());
        read.insert(read.end(), onPage.begin(), onPage.end());
        std::filesystem::remove(image);
    }
    return read;
}

namespace {

std::string unescapeXml(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::char_traits<char>::length(entity), character);
    return text;
}

}  // namespace

std::vector<PdfWord> pdfWords(const std::string& path)
{
    const std::string html = runCommand({"pdftotext", "-bbox", path, "-"}).output;
    std::vector<PdfWord> words;
    int page = 0;
    const std::regex pattern(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (std::sregex_iterator it(html.begin(), html.end(), pattern), end; it != end; ++it) {
        const std::smatch& match = *it;
        if (match[0].str() == "<page ") {
            ++page;
            continue;
        }
        words.push_back({page, std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4]),
                         unescapeXml(match[5])});
    }
    return words;
}

PdfFile PdfFile::read(const std::string& path)
{
    std::string check;
    EXPECT_TRUE(qpdfCheck(path, &check)) << check;

    // qpdf's QDF form marks every page and its content stream, in page order.
    TempDir scratch;
    const std::string qdf = scratch / "qdf.pdf";
    runCommand({"qpdf", "--qdf", "--object-streams=disable", "--normalize-content=n", path, qdf});
    const std::string text = readFile(qdf);

    // Object bodies can be long; std::regex recurses per character, so they
    // are cut out by hand.
    std::map<std::string, std::string> objects;
    std::vector<std::string> pageObjects;
    for (std::size_t at = text.find(" 0 obj\n"); at != std::string::npos; at = text.find(" 0 obj\n", at + 1)) {
        const std::size_t lineStart = text.rfind('\n', at) + 1;
        const std::string id = text.substr(lineStart, at - lineStart);
        const std::size_t bodyStart = at + 7;
        const std::size_t bodyEnd = text.find("\nendobj", bodyStart);
        objects[id] = text.substr(bodyStart, bodyEnd - bodyStart);
        // QDF writes "%% Page N" and the original ID on the two lines before each page.
        const std::size_t marker = text.rfind("%% Page ", lineStart);
        if (marker != std::string::npos && text.find('\n', text.find('\n', marker) + 1) + 1 == lineStart)
            pageObjects.push_back(id);
    }

    PdfFile file;
    for (const std::string& pageId : pageObjects) {
        const std::string& pageObject = objects[pageId];
        std::map<std::string, PageFont> fonts;
        const std::regex fontPattern("/(F\\d+) (\\d+) 0 R");
        for (std::sregex_iterator f(pageObject.begin(), pageObject.end(), fontPattern), end; f != end; ++f) {
            std::smatch found;
            const std::string& fontObject = objects[(*f)[2]];
            PageFont& font = fonts[(*f)[1]];
            if (std::regex_search(fontObject, found, std::regex("/BaseFont /(?:[A-Z]{6}\\+)?(\\S+)")))
                font.name = found[1];
            font.twoByte = fontObject.find("/Subtype /Type0") != std::string::npos;
            if (std::regex_search(fontObject, found, std::regex("/ToUnicode (\\d+) 0 R")))
                font.toUnicode = toUnicodeMap(objects[found[1]]);
        }
        std::smatch contents;
        std::string content;
        if (std::regex_search(pageObject, contents, std::regex("/Contents (\\d+) 0 R"))) {
            const std::string& stream = objects[contents[1]];
            const std::size_t begin = stream.find("stream\n");
            const std::size_t finish = stream.rfind("endstream");
            if (begin != std::string::npos && finish != std::string::npos)
                content = stream.substr(begin + 7, finish - begin - 7);
        }
        file.pages.push_back(interpret(content, fonts));
        file.pages.back().content = content;
    }
    EXPECT_EQ(static_cast<int>(file.pages.size()), pdfinfoPages(path));
    return file;
}

std::vector<std::string> overlappingWords(const std::vector<PdfWord>& words)
{
    std::vector<std::string> overlaps;
    for (std::size_t a = 0; a < words.size(); ++a)
        for (std::size_t b = a + 1; b < words.size(); ++b) {
            const PdfWord& p = words[a];
            const PdfWord& q = words[b];
            if (p.page == q.page && p.xMin < q.xMax - 0.01 && q.xMin < p.xMax - 0.01 && p.yMin < q.yMax - 0.01 &&
                q.yMin < p.yMax - 0.01)
                overlaps.push_back("\"" + p.text + "\" and \"" + q.text + "\"");
        }
    return overlaps;
}
