/*
 * Decides whether the full installer may be started, from its signature facts and the expected
 * signer's name. CheckPayloadSignature reads the facts and passes them to DecideSignature, which
 * returns the answer with a line for the log, worded through TrustAnswerText when the system
 * rejects the signature.
 */
#include "controller/PayloadSignature.h"

#include <cstdio>

namespace lm {

namespace {

// The trust answers worth a name in the log (values of the Windows SDK).
struct TrustName {
    uint32_t code;
    const char* text;
};
constexpr TrustName kTrustNames[] = {
    {0x00000000u, "trusted"},
    {0x800B0100u, "not signed"},             // TRUST_E_NOSIGNATURE
    {0x80096010u, "changed after signing"},  // TRUST_E_BAD_DIGEST
    {0x800B0109u, "untrusted root"},         // CERT_E_UNTRUSTEDROOT
    {0x800B010Au, "incomplete chain"},       // CERT_E_CHAINING
    {0x800B0004u, "subject not trusted"},    // TRUST_E_SUBJECT_NOT_TRUSTED
    {0x800B0111u, "explicitly distrusted"},  // TRUST_E_EXPLICIT_DISTRUST
    {0x80092010u, "revoked"},                // CRYPT_E_REVOKED
    {0x800B0101u, "expired"},                // CERT_E_EXPIRED
    {0x800B0003u, "unknown subject form"},   // TRUST_E_SUBJECT_FORM_UNKNOWN
    {0x80096019u, "bad basic constraints"},  // TRUST_E_BASIC_CONSTRAINTS
    {0x80070002u, "file not found"},         // ERROR_FILE_NOT_FOUND
};

}  // namespace

std::string TrustAnswerText(HRESULT trust) {
    // HRESULT is signed and failure codes are negative, so the value is made unsigned to match the
    // table and print as eight digits.
    const auto code = static_cast<uint32_t>(trust);
    for (const TrustName& name : kTrustNames) {
        if (name.code == code)
            return name.text;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(code));
    return text;
}

SignatureVerdict DecideSignature(const SignatureFacts& facts, const std::string& expectedSigner) {
    SignatureVerdict verdict;
    // This comes before any look at the facts, so with the check off even an unsigned file is
    // accepted.
    if (expectedSigner.empty()) {
        verdict.accepted = true;
        verdict.logLine = "Payload signature: not checked (no signer set in this build).";
        return verdict;
    }
    const std::string signer = facts.signer.empty() ? "none" : "\"" + facts.signer + "\"";
    const std::string revocation = facts.revocationUnchecked ? ", revocation not checked (offline)" : "";
    // The system's answer is tested before the name, because a failed verification can still yield
    // a signer: a file changed after signing may carry the expected name.
    if (facts.trust != S_OK) {
        verdict.errorName = kSignatureRefused;
        verdict.logLine = "Payload signature refused: " + TrustAnswerText(facts.trust) + ", signer " +
                          signer + ", expected \"" + expectedSigner + "\".";
        return verdict;
    }
    // The names must match exactly, including case. As the expected name is not empty here, a
    // missing signer is refused too.
    if (facts.signer != expectedSigner) {
        verdict.errorName = kSignatureRefused;
        verdict.logLine =
            "Payload signature refused: signed by " + signer + ", expected \"" + expectedSigner + "\".";
        return verdict;
    }
    verdict.accepted = true;
    verdict.logLine = "Payload signature: trusted, signer " + signer + revocation + ".";
    return verdict;
}

SignatureVerdict CheckPayloadSignature(const std::wstring& path, void* file,
                                       const std::string& expectedSigner) {
    // The default facts passed here hold S_OK but are never consulted, since DecideSignature
    // returns first on an empty signer.
    if (expectedSigner.empty())
        return DecideSignature({}, expectedSigner);
    return DecideSignature(ReadSignature(path, file), expectedSigner);
}

}  // namespace lm
