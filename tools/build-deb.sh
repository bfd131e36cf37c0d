#!/usr/bin/env bash
# Builds the Debian package vuoplan_<version>_<arch>.deb from the install rules
# of a configured and built build folder: the two programs, the desktop entry,
# the AppStream metadata and the icons, with the libraries they need found by
# dpkg-shlibdeps.
# Usage: tools/build-deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(mkdir -p "$2" && realpath "$2")
root=$(realpath "$(dirname "$0")/..")
umask 022

version=$(sed -n 's/^#define VUO_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/vuo_version.h")
arch=$(dpkg --print-architecture)
[ -n "$version" ] || { echo "no version in $build/generated/vuo_version.h" >&2; exit 1; }
[ -x "$build/bin/vuo" ] || { echo "$build/bin/vuo is not built (make build first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr --strip >/dev/null

maintainer=${VUO_PACKAGE_MAINTAINER:-zelkoworks <vuo@zelkoworks.com>}
# The time of the commit built, so that the same sources give the same package.
built=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)

# What Debian asks of every package beside its files: the copyright and a changelog.
doc=$stage/usr/share/doc/vuoplan
mkdir -p "$doc"
cp "$root/packaging/debian/copyright" "$doc/copyright"
sed -e "s/@VERSION@/$version/" -e "s/@MAINTAINER@/$maintainer/" -e "s/@DATE@/$(LC_ALL=C date -R -u -d "@$built")/" \
  "$root/packaging/debian/changelog.in" | gzip -9n >"$doc/changelog.gz"

# dpkg-shlibdeps reads the package's name from a debian/control of its own.
mkdir -p "$work/debian"
printf 'Source: vuoplan\n\nPackage: vuoplan\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"$stage/usr/bin/vuo" -e"$stage/usr/bin/vuo-plan" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')

# The homepage, where the build was given one, as the metainfo names it.
homepage=$(sed -n 's|^ *<url type="homepage">\(.*\)</url>$|\1|p' \
  "$stage/usr/share/metainfo/com.zelkoworks.vuo.metainfo.xml")
mkdir -p "$stage/DEBIAN"
{
  printf 'Package: vuoplan\nVersion: %s\nArchitecture: %s\n' "$version" "$arch"
  printf 'Maintainer: %s\n' "$maintainer"
  printf 'Installed-Size: %s\n' "$(du -sk --exclude=DEBIAN "$stage" | cut -f1)"
  printf 'Depends: %s\nSection: misc\nPriority: optional\n' "$depends"
  [ -z "$homepage" ] || printf 'Homepage: %s\n' "$homepage"
  cat "$root/packaging/debian/description"
} >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

rm -f "$out"/vuoplan_*.deb
package=$out/vuoplan_${version}_${arch}.deb
SOURCE_DATE_EPOCH=$built dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" >/dev/null
echo "$package"
