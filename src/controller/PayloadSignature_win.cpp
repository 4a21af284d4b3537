#include "controller/PayloadSignature.h"

#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

namespace lm {

namespace {

std::string Utf8(const wchar_t* text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1)
        return {};
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
    out.resize(static_cast<size_t>(bytes - 1));
    return out;
}

// The subject name of the certificate that signed the file, from the state of
// a verification (also of one that failed: the chain is built either way).
std::string SignerName(HANDLE state) {
    CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(state);
    if (!provider)
        return {};
    CRYPT_PROVIDER_SGNR* signer = WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0);
    if (!signer || signer->csCertChain == 0 || !signer->pasCertChain || !signer->pasCertChain[0].pCert)
        return {};
    wchar_t name[512] = {};
    if (CertGetNameStringW(signer->pasCertChain[0].pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name,
                           512) <= 1)
        return {};
    return Utf8(name);
}

SignatureFacts Verify(const std::wstring& path, HANDLE file, DWORD revocation) {
    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = path.c_str();
    fileInfo.hFile = file;
    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = revocation;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    if (revocation != WTD_REVOKE_NONE)
        data.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    // INVALID_HANDLE_VALUE: there is no interactive user to ask.
    const HWND noUser = static_cast<HWND>(INVALID_HANDLE_VALUE);
    SignatureFacts facts;
    facts.trust = WinVerifyTrust(noUser, &action, &data);
    facts.signer = SignerName(data.hWVTStateData);
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(noUser, &action, &data);
    return facts;
}

// The chain's revocation could not be looked up (no network, no answer).
bool RevocationUnknown(HRESULT trust) {
    const auto code = static_cast<uint32_t>(trust);
    return code == 0x800B010Eu      // CERT_E_REVOCATION_FAILURE
           || code == 0x80092013u   // CRYPT_E_REVOCATION_OFFLINE
           || code == 0x80092012u;  // CRYPT_E_NO_REVOCATION_CHECK
}

}  // namespace

SignatureFacts ReadSignature(const std::wstring& path, void* file) {
    HANDLE handle = file ? static_cast<HANDLE>(file) : nullptr;
    SignatureFacts facts = Verify(path, handle, WTD_REVOKE_WHOLECHAIN);
    if (RevocationUnknown(facts.trust)) {
        // Revocation is checked on a best-effort basis: offline, the answer
        // without it counts (a revoked certificate still refuses).
        facts = Verify(path, handle, WTD_REVOKE_NONE);
        facts.revocationUnchecked = true;
    }
    return facts;
}

}  // namespace lm
