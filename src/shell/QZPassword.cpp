// Salted password hashes through libsodium.
#include "QZPassword.h"

#include "QZErrors.h"

#include <sodium.h>

namespace {

// Hashes and checks passwords through libsodium, which both functions first initialise here, once
// per process; a failed initialisation throws on every call.
void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw qz::Error(QStringLiteral("libsodium could not be initialised"));
}

} // namespace

QString HashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw qz::Error(QStringLiteral("The password could not be hashed"));
    // The text is zero-terminated and carries its own salt and limits, so verifying needs nothing
    // else stored.
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& password, const QString& storedHash)
{
    ensureSodium();
    const QByteArray hash = storedHash.toLatin1();
    // A valid hash leaves room for the terminating zero within crypto_pwhash_STRBYTES.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}
