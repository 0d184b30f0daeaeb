#!/usr/bin/env bash
# Fetches Debian's source packages of the libraries the web build compiles
# itself, through a source list of its own: the system's apt configuration,
# lists and caches stay as they are.
# Usage: web-fetch-sources.sh DEST_DIR PACKAGE...
set -euo pipefail
mkdir -p "$1"
dest="$(cd "$1" && pwd)"; shift
apt_dir="$dest/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main
LIST
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o Dir::Cache::pkgcache=
  -o Dir::Cache::srcpkgcache=
  -o APT::Sandbox::User=root
)
if [ ! -e "$apt_dir/lists/.updated" ]; then
  apt-get "${apt_opts[@]}" update
  touch "$apt_dir/lists/.updated"
fi
cd "$dest"
for pkg in "$@"; do
  if [ -e "$dest/.$pkg.fetched" ]; then continue; fi
  apt-get "${apt_opts[@]}" source --only-source "$pkg"
  touch "$dest/.$pkg.fetched"
done
