#include "Code128.h"

#include "ReportText.h"

#include <zint.h>

#include <memory>

namespace {

bool printableLatin1(const std::string& text)
{
    for (char32_t c : codePoints(text))
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0xFF)
            return false;
    return true;
}

}  // namespace

std::optional<std::vector<bool>> code128Modules(const std::string& text)
{
    if (text.empty() || !printableLatin1(text))
        return std::nullopt;
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return std::nullopt;
    symbol->symbology = BARCODE_CODE128;
    // zint converts UTF-8 to the Latin-1 that Code 128 encodes.
    symbol->input_mode = UNICODE_MODE;
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (status >= ZINT_ERROR || symbol->rows != 1)
        return std::nullopt;
    // zint keeps a row's modules as bits, the first in the low bit of the
    // first byte.
    std::vector<bool> modules(static_cast<std::size_t>(symbol->width));
    for (std::size_t k = 0; k < modules.size(); ++k)
        modules[k] = (symbol->encoded_data[0][k >> 3] >> (k & 7)) & 1;
    return modules;
}
