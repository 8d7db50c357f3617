/*
 * Checks a program file against its detached Ed25519 signature and the publisher's key. The key is
 * decoded first, then the signature is read, and only then is the program mapped and verified, so
 * a bad key or signature file is reported without touching the program. Each failed step returns
 * its own message through rejected, and the single accepting return is the last one.
 */
#include "program_signature.h"

#include "mapped_file.h"

#include <QFile>

#include <sodium.h>

// Gives no key unless the trimmed text is exactly 64 hex digits.
std::optional<QByteArray> publisherKeyFromHex(const QString& hex)
{
    const QByteArray text = hex.trimmed().toLatin1();
    QByteArray key(crypto_sign_PUBLICKEYBYTES, '\0');
    size_t length = 0;
    const char* end = nullptr;
    // Because an end pointer is passed, sodium_hex2bin may stop at a non-hex character and still
    // return 0. The decoded length catches that: ten good digits followed by "z" yield 5 bytes,
    // not 32.
    if (text.size() != 2 * crypto_sign_PUBLICKEYBYTES
        || sodium_hex2bin(reinterpret_cast<unsigned char*>(key.data()), size_t(key.size()), text.constData(),
                          size_t(text.size()), nullptr, &length, &end)
            != 0
        || length != crypto_sign_PUBLICKEYBYTES)
        return std::nullopt;
    return key;
}

namespace {

SignatureCheck rejected(const QString& reason)
{
    return {false, reason};
}

} // namespace

SignatureCheck checkProgramSignature(const QString& programPath, const QString& signaturePath,
                                     const QString& publisherKeyHex)
{
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure.
    if (sodium_init() < 0)
        return rejected(QStringLiteral("Não foi possível iniciar a verificação da assinatura."));
    // A missing key would fail decoding as well; testing it first gives the user a message that
    // tells "not configured" from "invalid".
    if (publisherKeyHex.trimmed().isEmpty())
        return rejected(QStringLiteral("Nenhuma chave do publicador está configurada; "
                                       "o programa não pode ser verificado."));
    const std::optional<QByteArray> key = publisherKeyFromHex(publisherKeyHex);
    if (!key)
        return rejected(QStringLiteral("A chave do publicador configurada é inválida."));

    QFile signatureFile(signaturePath);
    if (!signatureFile.exists())
        return rejected(QStringLiteral("O programa não tem assinatura."));
    if (!signatureFile.open(QIODevice::ReadOnly))
        return rejected(
            QStringLiteral("Não foi possível ler a assinatura do programa: %1").arg(signatureFile.errorString()));
    // One byte more than a signature tells a long file from a right one.
    const QByteArray signature = signatureFile.read(crypto_sign_BYTES + 1);
    // The size must match exactly, since the verification takes no signature length and reads a
    // fixed 64 bytes.
    if (signature.size() != crypto_sign_BYTES)
        return rejected(QStringLiteral("A assinatura do programa está malformada."));

    MappedFile program;
    QString error;
    if (!program.open(programPath, &error))
        return rejected(QStringLiteral("Não foi possível ler o programa baixado: %1").arg(error));
    // The signature covers the file's whole content, and the mapping has to live until this call
    // returns.
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()), program.data(),
                                    static_cast<unsigned long long>(program.size()),
                                    reinterpret_cast<const unsigned char*>(key->constData()))
        != 0)
        return rejected(QStringLiteral("A assinatura do programa não confere com a do publicador."));
    return {true, QString()};
}
