#!/usr/bin/env bash
# The browser tests of the web build (scripts/test --web calls this after scripts/web): installs the
# driver's npm packages when they are missing or the lock file changed, then runs tests/web/run.mjs with the
# options given (see its head).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "tests/web: node and npm are missing (Debian: nodejs npm)" >&2
  exit 2
fi
stamp="$here/node_modules/.package-lock.json"
if [ ! -f "$stamp" ] || [ "$here/package-lock.json" -nt "$stamp" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/run.mjs" "$@"
