#include "shell/Text.h"

#include <cstdint>

#include "model/CodePage.h"

namespace vv::shell {

QString FromCp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        text.append(QChar(codepage::CharOf(b)));
    }
    return text;
}

std::string ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        std::optional<std::uint8_t> b;
        if (!c.isSurrogate()) b = codepage::ByteOf(c.unicode());
        bytes.push_back(b ? static_cast<char>(*b) : '?');
    }
    return bytes;
}

} // namespace vv::shell
