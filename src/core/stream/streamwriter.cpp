/*
 * Serialises a StreamObject tree into the resource header, the "TPF0" signature and the encoded
 * root record, then writes the result to a file. The four size bytes are written as zeros first
 * and patched once the encoder has finished.
 */
#include "core/stream/streamwriter.h"

#include "core/stream/streamencoder.h"
#include "core/stream/streamerrors.h"
#include "core/text/ansi.h"
#include "core/text/fileerrors.h"
#include "core/text/fileguard.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

namespace {

constexpr qsizetype kResourceNameMax = 63;
constexpr quint16 kRawDataType = 10;
constexpr quint16 kMemoryFlags = 0x1030;

QByteArray resourceName(const QString &className)
{
    QByteArray name = toAnsi(className).left(kResourceNameMax);
    // Lowercase ASCII letters are upper-cased and zero bytes become '?', because a zero would end
    // the name the reader scans for.
    for (char &ch : name) {
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
        else if (ch == '\0')
            ch = '?';
    }
    return name;
}

} // namespace

QByteArray componentStreamBytes(const StreamObject &root)
{
    QByteArray out;
    out.append(char(0xFF));
    out.append(char(kRawDataType & 0xFF)).append(char(kRawDataType >> 8));
    out.append(resourceName(root.className));
    out.append('\0');
    out.append(char(kMemoryFlags & 0xFF)).append(char(kMemoryFlags >> 8));
    const qsizetype sizeOffset = out.size();
    out.append(4, '\0');
    const qsizetype streamStart = out.size();
    out.append("TPF0", 4);
    {
        StreamEncoder encoder(out);
        encoder.object(root);
    }
    // The size counts from the signature to the end, "TPF0" included, and only its low 32 bits are
    // stored.
    const quint64 streamSize = quint64(out.size() - streamStart);
    for (int i = 0; i < 4; ++i)
        out[sizeOffset + i] = char((streamSize >> (8 * i)) & 0xFF);
    return out;
}

void writeComponentFile(const QString &path, const StreamObject &root)
{
    const QByteArray bytes = guardWrite(path, [&root] { return componentStreamBytes(root); });
    try {
        replaceFileAtomically(path, bytes);
    } catch (const QzError &error) {
        // Errors about creating the file or about a non-regular file pass through; any other
        // failure becomes the generic stream write error.
        if (error.art() == QzError::Art::NichtErstellbar || error.art() == QzError::Art::KeineRegulaereDatei)
            throw;
        throw QzError(streamWriteErrorMessage());
    }
}
