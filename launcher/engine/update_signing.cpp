#include "launcher/engine/update_signing.h"

#include "common/translate.h"
#include "common/errors.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace velmora::launcher {
namespace {

void ensure_sodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error(vtr("Launcher", "libsodium could not be initialised"));
}

std::string_view trimmed(std::string_view text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// Decodes base64 text that must give exactly `size` bytes.
bool decode_exact(std::string_view text, unsigned char* out, size_t size) {
    ensure_sodium();
    text = trimmed(text);
    size_t length = 0;
    const char* end = nullptr;
    std::vector<unsigned char> buffer(size + 3);
    if (sodium_base642bin(buffer.data(), buffer.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    if (end != text.data() + text.size() || length != size) return false;
    std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size), out);
    return true;
}

std::string encode(const unsigned char* bytes, size_t size) {
    ensure_sodium();
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.find('\0'));
    return out;
}

}  // namespace

std::string sha256_hex(std::string_view bytes) {
    ensure_sodium();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

PublicKey parse_public_key(std::string_view text, const std::string& what) {
    PublicKey key{};
    if (!decode_exact(text, key.data(), key.size()))
        throw CommandError(fill(vtr("Launcher", "%1: not a public key (one line, the base64 text of 32 bytes)"), {what}));
    return key;
}

SecretKey parse_secret_key(std::string_view text, const std::string& what) {
    SecretKey key{};
    if (!decode_exact(text, key.data(), key.size()))
        throw CommandError(what + ": not a secret key (one line, the base64 text of 64 bytes)");
    return key;
}

std::string public_key_text(const PublicKey& key) { return encode(key.data(), key.size()); }
std::string secret_key_text(const SecretKey& key) { return encode(key.data(), key.size()); }

KeyPair generate_key_pair() {
    ensure_sodium();
    KeyPair pair{};
    crypto_sign_keypair(pair.public_key.data(), pair.secret_key.data());
    return pair;
}

PublicKey public_key_of(const SecretKey& key) {
    ensure_sodium();
    PublicKey out{};
    crypto_sign_ed25519_sk_to_pk(out.data(), key.data());
    return out;
}

std::string sign_detached(std::string_view message, const SecretKey& key) {
    ensure_sodium();
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         key.data());
    return encode(signature, sizeof signature);
}

bool verify_detached(std::string_view message, std::string_view signature_text, const PublicKey& key) {
    unsigned char signature[crypto_sign_BYTES];
    if (!decode_exact(signature_text, signature, sizeof signature))
        throw CommandError(vtr("Launcher", "the signature is not the base64 text of a 64-byte Ed25519 signature"));
    return crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.data()),
                                       message.size(), key.data()) == 0;
}

}  // namespace velmora::launcher
