#pragma once
// Optional password stage of the packed streams: Blowfish in CFB mode, key and IV derived from
// the password by PBKDF2 over HMAC-Whirlpool with a random salt. Enciphered layout: 16 bytes of
// salt, then the enciphered bytes (CFB keeps the length). Nothing that could confirm a password
// is stored here; whoever deciphers checks the content it expects.

#include <string>

#include "MemoryStream.h"

// Enciphers the whole stream in place and leaves the position at the end. False (stream
// unchanged) when the password is empty or the crypto library fails.
bool EncipherStream(TMemoryStream& stream, const std::u16string& password);

// Reverses EncipherStream in place and leaves the position at 0. False (stream unchanged) when
// the password is empty, the stream is too short to hold the salt, or the crypto library
// fails. A wrong password is not detected here: it yields garbage.
bool DecipherStream(TMemoryStream& stream, const std::u16string& password);
