#pragma once
// The stored mail password: AES-256-GCM under a key that lives outside the code and the database.
#include <QString>

namespace erp::mail {

// Text for storage: base64 of nonce (12 bytes) | ciphertext | tag (16 bytes), a fresh nonce each call.
// An empty password stays empty, which is how "no password remembered" is stored.
// Throws EMailError when no usable key can be had.
QString Encrypt(const QString& plain);
// The reverse. Empty text gives an empty password; text that was tampered with, or was encrypted
// under another key, or is not ours at all, throws EMailError and never yields a value.
QString Decrypt(const QString& cipher);

// Where the key comes from: the setting TORQA_MAIL_KEY (64 hex characters) when set, otherwise this
// file in the user's config folder, created owner-only on first use.
QString mailKeyFilePath();

} // namespace erp::mail
