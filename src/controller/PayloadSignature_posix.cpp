// Natively there is no Authenticode: every file counts as unsigned, so a build
// with a signer set refuses it (the native flows set none).
#include "controller/PayloadSignature.h"

namespace lm {

SignatureFacts ReadSignature(const std::wstring&, void*) {
    SignatureFacts facts;
    facts.trust = static_cast<HRESULT>(0x800B0100u);  // TRUST_E_NOSIGNATURE
    return facts;
}

}  // namespace lm
