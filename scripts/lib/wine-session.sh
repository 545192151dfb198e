# Sourced by the scripts that run Windows programs under Wine: one prefix in
# the cache, kept between runs, and one Wine server for the whole run, started
# before the first program (without it every program pays Wine's start of
# about 3 s). The server is stopped when the sourcing script exits.
cache=${CFQ_MINGW_CACHE:-$HOME/.cache/cfq4410}
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEDEBUG=-all
# No .NET or HTML engine in the prefix: nothing here needs them, and a fresh
# prefix would otherwise ask to install them.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# A server already running for the prefix makes this one exit with 2; it
# serves the run as well.
/usr/lib/wine/wineserver -p || [ $? -eq 2 ]
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
