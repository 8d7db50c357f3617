#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Whether a downloaded program file carries its publisher's signature; when it does not, why.
struct SignatureCheck
{
    bool verified = false;
    QString reason; // for the member; empty when verified
};

// The publisher's Ed25519 public key from its 64 hexadecimal digits; none when malformed.
std::optional<QByteArray> publisherKeyFromHex(const QString& hex);

// Checks the detached Ed25519 signature (the 64 raw bytes of `signaturePath`) of every byte of
// the program file against the publisher's public key `publisherKeyHex` (hexadecimal). No key,
// a malformed key, a missing, short or wrong signature or an unreadable file: not verified.
SignatureCheck checkProgramSignature(const QString& programPath, const QString& signaturePath,
                                     const QString& publisherKeyHex);
