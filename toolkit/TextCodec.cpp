#include "toolkit/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace toolkit {

namespace {
// One converter pair for the whole program; both are stateless for this code page.
QStringDecoder& Decoder() {
    static QStringDecoder decoder("windows-1251");
    return decoder;
}
QStringEncoder& Encoder() {
    static QStringEncoder encoder("windows-1251");
    return encoder;
}
} // namespace

QString FromCp1251(std::string_view bytes) {
    QStringDecoder& decoder = Decoder();
    decoder.resetState();
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::optional<std::string> ToCp1251(const QString& text) {
    QStringEncoder& encoder = Encoder();
    encoder.resetState();
    QByteArray bytes = encoder.encode(text);
    // The encoder puts a substitute for a character it cannot hold and flags an error.
    if (encoder.hasError()) {
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool FitsCp1251(const QString& text) { return ToCp1251(text).has_value(); }

} // namespace toolkit
