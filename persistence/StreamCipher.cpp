#include "StreamCipher.h"

#include <gcrypt.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t kSaltSize = 16;
constexpr size_t kKeySize = 32;  // Blowfish takes up to 56; 256 bits is plenty
constexpr size_t kIvSize = 8;    // Blowfish block
constexpr unsigned long kIterations = 20000;

// libgcrypt must be initialised once per process before any other call; a host that already
// did so (with its own secure-memory choice) is left as it is.
bool CryptoReady() {
    static const bool ready = [] {
        if (gcry_check_version(GCRYPT_VERSION) == nullptr) return false;
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
        return true;
    }();
    return ready;
}

void Wipe(void* p, size_t n) { explicit_bzero(p, n); }

// Key and IV in one block so that a single derivation yields both; wiped when it goes.
struct KeyMaterial {
    uint8_t bytes[kKeySize + kIvSize];
    ~KeyMaterial() { Wipe(bytes, sizeof(bytes)); }
    const uint8_t* Key() const { return bytes; }
    const uint8_t* Iv() const { return bytes + kKeySize; }
};

bool DeriveKey(const std::u16string& password, const uint8_t* salt, KeyMaterial& km) {
    // The password's UTF-16LE bytes, independent of the machine's byte order.
    std::vector<uint8_t> secret;
    secret.reserve(password.size() * 2);
    for (char16_t c : password) {
        secret.push_back(static_cast<uint8_t>(c & 0xFF));
        secret.push_back(static_cast<uint8_t>(c >> 8));
    }
    const gcry_error_t err = gcry_kdf_derive(secret.data(), secret.size(), GCRY_KDF_PBKDF2, GCRY_MD_WHIRLPOOL,
                                             salt, kSaltSize, kIterations, sizeof(km.bytes), km.bytes);
    Wipe(secret.data(), secret.size());
    return err == 0;
}

bool RunCipher(bool encipher, const KeyMaterial& km, uint8_t* data, size_t n) {
    gcry_cipher_hd_t handle = nullptr;
    if (gcry_cipher_open(&handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_CFB, 0) != 0) return false;
    bool ok = gcry_cipher_setkey(handle, km.Key(), kKeySize) == 0 &&
              gcry_cipher_setiv(handle, km.Iv(), kIvSize) == 0;
    if (ok && n > 0) {
        ok = (encipher ? gcry_cipher_encrypt(handle, data, n, nullptr, 0)
                       : gcry_cipher_decrypt(handle, data, n, nullptr, 0)) == 0;
    }
    gcry_cipher_close(handle);
    return ok;
}

}  // namespace

bool EncipherStream(TMemoryStream& stream, const std::u16string& password) {
    if (password.empty() || !CryptoReady()) return false;
    TStreamBytes out;
    out.resize(kSaltSize + stream.Size());  // every byte is written below
    gcry_randomize(out.data(), kSaltSize, GCRY_STRONG_RANDOM);
    if (stream.Size() > 0) std::memcpy(out.data() + kSaltSize, stream.Memory(), stream.Size());

    KeyMaterial km;
    if (!DeriveKey(password, out.data(), km)) return false;
    if (!RunCipher(true, km, out.data() + kSaltSize, stream.Size())) return false;
    stream.Assign(std::move(out));
    stream.SetPosition(stream.Size());
    return true;
}

bool DecipherStream(TMemoryStream& stream, const std::u16string& password) {
    if (password.empty() || stream.Size() < kSaltSize || !CryptoReady()) return false;
    KeyMaterial km;
    if (!DeriveKey(password, stream.Memory(), km)) return false;
    TStreamBytes out(stream.Bytes().begin() + kSaltSize, stream.Bytes().end());
    if (!RunCipher(false, km, out.data(), out.size())) return false;
    stream.Assign(std::move(out));
    return true;
}
