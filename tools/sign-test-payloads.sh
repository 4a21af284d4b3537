#!/bin/sh
# Test builds only: makes a test certificate authority and signs the stand-in
# full installer with it, for the signature checks. Writes into OUTDIR:
#   test-root.cer        the root the test prefix trusts (DER)
#   signed.exe           signed by "Lumetra Test Signer" (issued by the root)
#   other-signer.exe     signed by "Other Publisher" (issued by the same root)
#   rogue-root.exe       signed by a "Lumetra Test Signer" of another, untrusted root
#   tampered.exe         signed.exe with one byte of its code changed afterwards
#   unsigned.exe         the installer as built
#   test.chain.pem, test.key.pem   the test signer (for tools/standin-payload/sign_padded.sh)
# Every key and certificate is made afresh for each build and never leaves it.
# Usage: sign-test-payloads.sh INSTALLER.exe OUTDIR
set -eu
IN=$1 OUT=$2
mkdir -p "$OUT"
cd "$OUT"
rm -f ./*.pem ./*.cer ./*.exe ./*.srl ./*.ext

ca() {  # ca NAME CN: a self-signed root
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$1.key.pem" -out "$1.pem" -days 3650 -subj "/CN=$2" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}
signer() {  # signer NAME CN ROOT: a code-signing certificate issued by ROOT
  openssl req -newkey rsa:2048 -nodes -keyout "$1.key.pem" -out "$1.csr.pem" -subj "/CN=$2/O=$2" 2>/dev/null
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$1.ext"
  openssl x509 -req -in "$1.csr.pem" -CA "$3.pem" -CAkey "$3.key.pem" -CAcreateserial -days 3650 \
    -extfile "$1.ext" -out "$1.pem" 2>/dev/null
}
sign() {  # sign NAME ROOT OUTPUT: the installer signed by NAME, with the chain up to ROOT
  cat "$1.pem" "$2.pem" >"$1.chain.pem"
  osslsigncode sign -certs "$1.chain.pem" -key "$1.key.pem" -h sha256 -n "Lumetra PC" \
    -in "$IN" -out "$3" >/dev/null
}

ca root "Lumetra Test Root"
ca rogue "Rogue Test Root"
signer test "Lumetra Test Signer" root
signer other "Other Publisher" root
signer roguesigner "Lumetra Test Signer" rogue
openssl x509 -in root.pem -outform DER -out test-root.cer

cp "$IN" unsigned.exe
sign test root signed.exe
sign other root other-signer.exe
sign roguesigner rogue rogue-root.exe
# One byte of the code (at 1 KiB, inside the first section) changed after signing.
cp signed.exe tampered.exe
printf '\377' | dd of=tampered.exe bs=1 seek=1024 conv=notrunc 2>/dev/null
cmp -s signed.exe tampered.exe && { echo "sign-test-payloads: the tampered copy is unchanged" >&2; exit 1; }
echo "sign-test-payloads: signed test payloads in $OUT"
