#!/bin/sh
# Runs a program on a fresh virtual X display at 1280x720 with Mesa's software OpenGL. Exits 77
# (CTest's skip code) when xvfb-run is not installed; scripts/setup installs it.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is missing, so the window test is skipped; run scripts/setup to install xvfb and xauth." >&2
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" env SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$@"
