#!/usr/bin/env bash
# Renders a local HTML page to a PNG with Debian's headless Chromium (installed on first use),
# to look at the shipped how-to-play page as a player's browser shows it.
#
#   scripts/page-screenshot.sh PAGE.html OUT.png [WIDTH [HEIGHT]]
set -euo pipefail
page="${1:?page}"
png="${2:?output png}"
width="${3:-1280}"
height="${4:-3200}"

if ! command -v chromium >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends chromium
fi

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
  --disable-sync --user-data-dir="$profile" --window-size="$width,$height" --screenshot="$(realpath -m "$png")")
# Chromium refuses to run as root without this; as an ordinary user the sandbox stays on.
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
chromium "${flags[@]}" "file://$(realpath "$page")" 2>/dev/null
echo "page-screenshot: wrote $png"
