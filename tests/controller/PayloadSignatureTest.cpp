// The signature decision with the system's answers injected: every way a
// payload can fail, and the switch that turns the check off.
#include <gtest/gtest.h>

#include "controller/PayloadSignature.h"

namespace lm {
namespace {

// Checks how a signature's facts become a verdict with an accepted flag, an error name and a log
// line. The table feeds made-up system answers straight to DecideSignature, so it needs no signed
// files or certificates. The second test goes through CheckPayloadSignature with a file name that
// should not exist, to show what the signer setting alone changes. This name is both the expected
// signer and, in most cases, the one found.
constexpr char kSigner[] = "Lumetra Technology., Limited";

// Acceptance takes both an S_OK status and a signer equal to the expected name in full, letter
// case included. Revocation that could not be checked offline does not refuse the payload; it only
// adds a note to the log line.
TEST(PayloadSignatureTest, OnlyATrustedSignatureOfTheNamedSignerIsAccepted) {
    struct Case {
        const char* name;
        SignatureFacts facts;
        bool accepted;
        // Null where only the decision is checked and the wording is left open.
        const char* logLine;
    } cases[] = {
        {"trusted, right signer",
         {S_OK, kSigner, false},
         true,
         "Payload signature: trusted, signer \"Lumetra Technology., Limited\"."},
        {"trusted, revocation offline",
         {S_OK, kSigner, true},
         true,
         "Payload signature: trusted, signer \"Lumetra Technology., Limited\", revocation not checked "
         "(offline)."},
        {"unsigned",
         {static_cast<HRESULT>(0x800B0100u), "", false},
         false,
         "Payload signature refused: not signed, signer none, expected \"Lumetra Technology., Limited\"."},
        {"another signer",
         {S_OK, "Other Publisher", false},
         false,
         "Payload signature refused: signed by \"Other Publisher\", expected \"Lumetra Technology., "
         "Limited\"."},
        {"signer name differing in case",
         {S_OK, "lumetra technology., limited", false},
         false,
         "Payload signature refused: signed by \"lumetra technology., limited\", expected \"Lumetra "
         "Technology., Limited\"."},
        {"signer name as a prefix", {S_OK, "Lumetra Technology., Limited Evil", false}, false, nullptr},
        {"tampered after signing",
         {static_cast<HRESULT>(0x80096010u), kSigner, false},
         false,
         "Payload signature refused: changed after signing, signer \"Lumetra Technology., Limited\", "
         "expected "
         "\"Lumetra Technology., Limited\"."},
        {"right name, untrusted root", {static_cast<HRESULT>(0x800B0109u), kSigner, false}, false, nullptr},
        {"revoked", {static_cast<HRESULT>(0x80092010u), kSigner, false}, false, nullptr},
        {"unnamed answer",
         {static_cast<HRESULT>(0x80001234u), kSigner, false},
         false,
         "Payload signature refused: 0x80001234, signer \"Lumetra Technology., Limited\", expected "
         "\"Lumetra Technology., Limited\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SignatureVerdict verdict = DecideSignature(c.facts, kSigner);
        EXPECT_EQ(verdict.accepted, c.accepted);
        // Every refusal carries the same error name, so the reason can be told only from the log
        // line.
        EXPECT_EQ(verdict.errorName, c.accepted ? "" : "SignatureRefused");
        if (c.logLine) {
            EXPECT_EQ(verdict.logLine, c.logLine);
        }
    }
}

// An empty payload_signer turns the check off: nothing is read, anything passes.
TEST(PayloadSignatureTest, EmptySignerSettingTurnsTheCheckOff) {
    // Acceptance despite the missing file shows that the empty setting is honoured before the file
    // matters. The null argument means no open handle is passed, only the path.
    const SignatureVerdict verdict = CheckPayloadSignature(L"no such file.exe", nullptr, "");
    EXPECT_TRUE(verdict.accepted);
    EXPECT_EQ(verdict.errorName, "");
    EXPECT_EQ(verdict.logLine, "Payload signature: not checked (no signer set in this build).");
    // With a signer set, a file that cannot be read is refused, never accepted.
    const SignatureVerdict missing = CheckPayloadSignature(L"no such file.exe", nullptr, kSigner);
    // Same path and handle as above, so the signer name alone turns acceptance into refusal. A
    // read failure reports the same error name as a bad signature.
    EXPECT_FALSE(missing.accepted);
    EXPECT_EQ(missing.errorName, "SignatureRefused");
}

}  // namespace
}  // namespace lm
