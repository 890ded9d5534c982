#!/bin/sh
# The one X server the tests start: Xvfb with a 1024 x 768 x 24 screen and no
# TCP, on a display number it picks itself among the free ones. Once it
# listens it writes that number as one line to the file descriptor given (3
# unless told otherwise). The server takes this script's place, so the caller
# ends it by the process id it started.
exec Xvfb -displayfd "${1:-3}" -screen 0 1024x768x24 -nolisten tcp
