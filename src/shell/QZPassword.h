#pragma once
// Passwords are stored as salted libsodium hashes, never as typed.
#include <QString>

// The storable hash of a password (crypto_pwhash_str); throws qz::Error when
// the library cannot hash (out of memory).
QString HashPassword(const QString& password);
// True when the password matches the stored hash; a stored text that is not
// a hash never matches.
bool VerifyPassword(const QString& password, const QString& storedHash);
