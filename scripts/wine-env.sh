# Sourced by the Windows scripts: finds out once whether this machine runs
# 32-bit x86 programs (ORVEL_X86_RUNS=1 or 0, exported for the scripts they
# call) and which Wine loader runs the programs of each build:
#   wine_x86_64  the loader of 64-bit programs
#   wine_i686    the loader of 32-bit programs, empty where they cannot run
# Where the kernel cannot run 32-bit programs, the `wine` command still picks
# the 32-bit loader when wine32:i386 is installed and fails with "Exec format
# error", so 64-bit programs go to the 64-bit loader directly.
if [ -z "${ORVEL_X86_RUNS:-}" ]; then
  ORVEL_X86_RUNS=0
  "$(dirname "${BASH_SOURCE[0]}")/x86-support.sh" && ORVEL_X86_RUNS=1
  export ORVEL_X86_RUNS
fi
if [ "$ORVEL_X86_RUNS" = 1 ]; then
  wine_x86_64=$(command -v wine || true)
  wine_i686=$wine_x86_64
else
  wine_x86_64=/usr/lib/wine/wine64
  wine_i686=
  # Processes that Wine starts itself (wineboot's) use the same loader.
  export WINELOADER=$wine_x86_64
fi
x86_skip_line="x86 Wine tests skipped: this machine cannot run 32-bit programs"
