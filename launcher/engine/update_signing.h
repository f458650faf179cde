#pragma once
// Signatures and digests of the update list and the files it lists, with
// libsodium: Ed25519 detached signatures and SHA-256. Keys and signatures are
// kept as base64 text (one line), the form the publisher's files use.
#include <array>
#include <string>
#include <string_view>

namespace velmora::launcher {

using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;

// Lowercase hexadecimal SHA-256 of the bytes.
std::string sha256_hex(std::string_view bytes);

// A public key from its base64 text (surrounding white space ignored).
// Throws CommandError "<what>: ..." when it is not 32 bytes of base64.
PublicKey parse_public_key(std::string_view text, const std::string& what);
SecretKey parse_secret_key(std::string_view text, const std::string& what);
std::string public_key_text(const PublicKey& key);  // base64, no line end
std::string secret_key_text(const SecretKey& key);

struct KeyPair {
    PublicKey public_key;
    SecretKey secret_key;
};
KeyPair generate_key_pair();
// The public half of a secret key.
PublicKey public_key_of(const SecretKey& key);

// The base64 text of the detached Ed25519 signature of `message`.
std::string sign_detached(std::string_view message, const SecretKey& key);
// True when `signature_text` (base64, white space around it ignored) is a
// valid signature of exactly `message` by `key`. Throws CommandError when the
// text is not a signature at all (not base64, not 64 bytes).
bool verify_detached(std::string_view message, std::string_view signature_text, const PublicKey& key);

}  // namespace velmora::launcher
