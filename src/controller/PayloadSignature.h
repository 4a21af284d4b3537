// The full installer's Authenticode signature, checked before it is started
// with administrator rights: a trusted signature of the file as it is, by the
// publisher named in the build settings (payload_signer). An empty setting
// turns the check off.
//
// The decision is portable and tested with trust results injected; reading
// the signature (WinVerifyTrust) is the Windows half.
#pragma once

#include <string>

#include "system/HResult.h"

namespace lm {

// What the system says about a file's signature.
struct SignatureFacts {
    // WinVerifyTrust's answer: S_OK for a trusted signature of this very file.
    HRESULT trust = S_OK;
    // The signing certificate's subject name (its simple display name), UTF-8;
    // empty when there is no signature.
    std::string signer;
    // The revocation of the chain could not be checked (offline), and the
    // answer is the one without that check.
    bool revocationUnchecked = false;
};

struct SignatureVerdict {
    bool accepted = false;
    // The failure's name for the report, the log archive and the failure page;
    // empty when accepted.
    std::string errorName;
    // The line for install.log.
    std::string logLine;
};

// The report's name of a refused signature.
inline constexpr char kSignatureRefused[] = "SignatureRefused";

// Accepts the file when `expectedSigner` is empty (the check is off), or when
// the signature is trusted and its signer's name equals `expectedSigner`.
SignatureVerdict DecideSignature(const SignatureFacts& facts, const std::string& expectedSigner);

// A readable name of a trust answer for the log ("not signed", "changed after
// signing", ...), or its hexadecimal code.
std::string TrustAnswerText(HRESULT trust);

// Windows: asks WinVerifyTrust (generic Authenticode policy, no UI, revocation
// checked where it can be) about the file at `path`; `file`, when not null, is
// an open handle of that file, read instead of opening it again. Natively every
// file counts as unsigned.
SignatureFacts ReadSignature(const std::wstring& path, void* file);

// ReadSignature and DecideSignature; the signature is not read at all when
// `expectedSigner` is empty.
SignatureVerdict CheckPayloadSignature(const std::wstring& path, void* file,
                                       const std::string& expectedSigner);

}  // namespace lm
