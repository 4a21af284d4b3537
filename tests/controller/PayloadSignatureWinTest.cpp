// The payload's signature as WinVerifyTrust reads it under Wine: the stand-in
// installer signed at build time by a test certificate authority whose root
// this test adds to the prefix's trusted roots, then checked against the test
// signer's name, by path and through an open handle.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <string>

#include "controller/PayloadSignature.h"
#include "support/TestSupport.h"
#include "system/WinHandles.h"

namespace lm {
namespace {

constexpr char kTestSigner[] = "Lumetra Test Signer";

std::wstring Payload(const char* name) {
    return test::FromHostPath(std::string(LUMETRA_SIGNED_PAYLOADS) + "/" + name);
}

class PayloadSignatureWinTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string root = test::ReadFileText(std::string(LUMETRA_SIGNED_PAYLOADS) + "/test-root.cer");
        ASSERT_FALSE(root.empty());
        HCERTSTORE store =
            CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
        ASSERT_NE(store, nullptr) << GetLastError();
        const BOOL added = CertAddEncodedCertificateToStore(
            store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(root.data()),
            static_cast<DWORD>(root.size()), CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
        const DWORD error = GetLastError();
        CertCloseStore(store, 0);
        ASSERT_TRUE(added) << error;
    }
};

TEST_F(PayloadSignatureWinTest, SignedUnsignedOtherSignerTamperedAndRogueRoot) {
    struct Case {
        const char* file;
        bool accepted;
        const char* logged;  // part of the log line
    } cases[] = {
        {"signed.exe", true, "Payload signature: trusted, signer \"Lumetra Test Signer\""},
        {"unsigned.exe", false, "Payload signature refused: not signed"},
        {"other-signer.exe", false, "Payload signature refused: signed by \"Other Publisher\""},
        {"tampered.exe", false, "Payload signature refused: changed after signing"},
        // Not here: rogue-root.exe (the right name, from a root nobody trusts).
        // Wine 8's WinVerifyTrust calls it trusted; the decision's table test
        // covers CERT_E_UNTRUSTEDROOT with the answer injected.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const SignatureVerdict byPath = CheckPayloadSignature(Payload(c.file), nullptr, kTestSigner);
        EXPECT_EQ(byPath.accepted, c.accepted) << byPath.logLine;
        EXPECT_EQ(byPath.errorName, c.accepted ? "" : "SignatureRefused");
        EXPECT_NE(byPath.logLine.find(c.logged), std::string::npos) << byPath.logLine;
        std::printf("%s: %s\n", c.file, byPath.logLine.c_str());

        // Through the handle the installer holds, deny-write, from the check to the launch.
        ScopedKernelHandle file(CreateFileW(Payload(c.file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file) << GetLastError();
        const SignatureVerdict byHandle = CheckPayloadSignature(Payload(c.file), file.Get(), kTestSigner);
        EXPECT_EQ(byHandle.accepted, c.accepted) << byHandle.logLine;
    }
}

}  // namespace
}  // namespace lm
