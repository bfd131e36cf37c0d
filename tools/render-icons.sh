#!/usr/bin/env bash
# Renders icons/vuo.svg into every icon file the program and the interface
# carry. The rendered files are committed, so the build never needs these
# tools: run this only after changing the drawing.
# Needs: rsvg-convert (librsvg2-bin), icotool (icoutils).
set -euo pipefail
cd "$(dirname "$0")/.."
svg=icons/vuo.svg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

render() { rsvg-convert -w "$1" -h "$1" "$svg" -o "$2"; }

sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do
  dir=icons/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  render "$size" "$dir/com.zelkoworks.vuo.png"
done

# Windows icon group: every size, 32 bits per pixel, PNG-encoded.
raw=()
for size in "${sizes[@]}"; do raw+=("--raw=icons/hicolor/${size}x${size}/apps/com.zelkoworks.vuo.png"); done
icotool -c -o icons/vuo.ico "${raw[@]}"

# The document's logo and favicon.
mkdir -p ui/public
render 512 ui/public/vuo-logo.png
icotool -c -o ui/public/favicon.ico \
  --raw=icons/hicolor/16x16/apps/com.zelkoworks.vuo.png \
  --raw=icons/hicolor/32x32/apps/com.zelkoworks.vuo.png \
  --raw=icons/hicolor/48x48/apps/com.zelkoworks.vuo.png

# The host tests' fixture documents carry the same two files.
cp ui/public/vuo-logo.png ui/public/favicon.ico tests/host/fixture/
