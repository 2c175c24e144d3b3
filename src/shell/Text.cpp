#include "shell/Text.h"

#include <QFile>

#include <cstdint>

#include "model/CodePage.h"
#include "model/Files.h"

namespace vv::shell {

QString FromCp1252(std::string_view bytes) {
    // Written in place: a list of a hundred lines converts each of them.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char ch : bytes) *out++ = QChar(codepage::CharOf(static_cast<std::uint8_t>(ch)));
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

QString FromFileName(std::string_view systemName) {
#if defined(_WIN32)
    // The file layer holds the system's names as UTF-8 there (files::SystemName).
    return FromPath(files::SystemPath(systemName));
#else
    return QFile::decodeName(QByteArray(systemName.data(), static_cast<qsizetype>(systemName.size())));
#endif
}

std::string ToFileName(const QString& name) {
#if defined(_WIN32)
    return files::SystemName(ToPath(name));
#else
    return QFile::encodeName(name).toStdString();
#endif
}

QString FromPath(const std::filesystem::path& path) {
#if defined(_WIN32)
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(path.c_str());
#endif
}

std::filesystem::path ToPath(const QString& path) {
#if defined(_WIN32)
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace vv::shell
