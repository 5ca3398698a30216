#!/bin/sh
# Writes a self-signed test certificate for every server of a configuration host into DIR (cert.pem,
# key.pem); clients trust it as their CA file. Usage: make-test-cert.sh DIR HOST
set -eu
dir="$1"
host="$2"
names="DNS:*.$host"
for label in cdn pymo cis la id ar usa eu; do names="$names,DNS:$label.$host"; done
mkdir -p "$dir"
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 3650 \
  -subj "/CN=$host test servers" -addext "subjectAltName=$names" \
  -keyout "$dir/key.pem.tmp" -out "$dir/cert.pem.tmp" 2>/dev/null
mv "$dir/key.pem.tmp" "$dir/key.pem"
mv "$dir/cert.pem.tmp" "$dir/cert.pem"
