#!/usr/bin/env bash
# Builds the Debian package quorvel_VERSION_amd64.deb: the optimised build with Debian's
# hardening flags, packed by CPack, checked by lintian (any error fails). The package lands in
# the build folder (QUORVEL_PAKET_BAU, default build/paket); the last line printed is its path.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# dpkg-dev: dpkg-shlibdeps and dpkg-buildflags; file: CPack finds the programs with it; the
# checkers of the package and of its desktop entry, AppStream metadata and manual pages.
pakete_installieren dpkg-dev file lintian desktop-file-utils appstream man-db
dir=${QUORVEL_PAKET_BAU:-$QUORVEL_ROOT/build/paket}

# The flags every Debian package is built with, the build type adds none of its own. Relative
# to the top of the tree, so that no build path ends up in the programs. The print module and
# any shared library are linked with the programs' flags (bindnow, relro).
cd "$QUORVEL_ROOT"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# The maintainer is whoever builds the package, named as Debian's tools take it. Without an
# address it is the account that builds, on this machine: lintian cannot check that host, and
# it is root in CI.
betreuer=''
lintian_ohne=()
if [ -n "${DEBEMAIL:-}" ]; then
  betreuer="${DEBFULLNAME:-${NAME:-Quorvel maintainers}} <$DEBEMAIL>"
else
  echo "Ohne DEBEMAIL ist der Betreuer des Pakets das Konto, das es baut ($(id -un)@$(hostname))"
  lintian_ohne=(--suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog,root-in-contact)
fi
bauen "$dir" -DCMAKE_BUILD_TYPE=None -DQUORVEL_TESTS=OFF -DQUORVEL_BETREUER="$betreuer" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags"

rm -f "$dir"/quorvel_*.deb
packen() { cd "$dir" && cpack -G DEB; }
schritt paket-cpack.log "Packe das Debian-Paket" packen
deb=$(echo "$dir"/quorvel_*_amd64.deb)
[ -f "$deb" ] || { echo "paket.sh: kein Paket in $dir" >&2; exit 1; }
echo "Prüfe ${deb#"$QUORVEL_ROOT"/} mit lintian"
lintian --fail-on error --display-info "${lintian_ohne[@]}" "$deb"
echo "$deb"
