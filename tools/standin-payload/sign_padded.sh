#!/bin/sh
# Pads the stand-in installer to exactly SIZE bytes and signs it as the test
# signer of SIGNDIR (made by tools/sign-test-payloads.sh), so that loopback
# builds, which check the payload's signature, can run it. The signature goes
# last (a certificate table after the padding), so the padding is SIZE minus
# the signature's length, measured on a first signing.
# Usage: sign_padded.sh SIGNDIR INPUT OUTPUT SIZE
set -eu
SIGN=$1 IN=$2 OUT=$3 SIZE=$4
HERE=$(cd "$(dirname "$0")" && pwd)
TMP="$OUT.tmp"
mkdir -p "$(dirname "$OUT")"
sign() {
  rm -f "$2"
  osslsigncode sign -certs "$SIGN/test.chain.pem" -key "$SIGN/test.key.pem" -h sha256 -n "Lumetra PC" \
    -in "$1" -out "$2" >/dev/null
}
size_of() { stat -c %s "$1"; }

# A signature's length does not depend on what it signs: measure it once on
# the unpadded installer (its length rounded up to 8, as the table is placed).
BASE=$(size_of "$IN")
ALIGNED=$(( (BASE + 7) / 8 * 8 ))
python3 "$HERE/pad_payload.py" "$IN" "$TMP.base" "$ALIGNED"
sign "$TMP.base" "$TMP.signed"
OVERHEAD=$(( $(size_of "$TMP.signed") - ALIGNED ))
TARGET=$(( (SIZE - OVERHEAD) / 8 * 8 ))
python3 "$HERE/pad_payload.py" "$IN" "$TMP.padded" "$TARGET"
sign "$TMP.padded" "$TMP.signed"
GOT=$(size_of "$TMP.signed")
rm -f "$TMP.base" "$TMP.padded"
if [ "$GOT" -ne "$SIZE" ]; then
  # The size differs by the alignment of SIZE itself: the signed file is as
  # close as Authenticode's 8-byte placement allows.
  if [ $(( SIZE - GOT )) -lt 0 ] || [ $(( SIZE - GOT )) -ge 8 ]; then
    echo "sign_padded: signed payload is $GOT bytes, wanted $SIZE" >&2
    rm -f "$TMP.signed"
    exit 1
  fi
fi
mv "$TMP.signed" "$OUT"
echo "sign_padded: $OUT ($GOT bytes) signed by the test signer"
