#!/bin/sh
# needed_library.sh LIBRARY NEEDED present|absent
# Passes when the dynamic section of LIBRARY lists (present) or does not
# list (absent) the library NEEDED among the libraries it needs.
set -eu
if [ $# -ne 3 ]; then
  echo "usage: $0 LIBRARY NEEDED present|absent" >&2
  exit 2
fi
library=$1
needed=$2
expect=$3
listing=$(readelf -d "$library") || { echo "cannot read $library" >&2; exit 2; }
if printf '%s\n' "$listing" | grep -F "(NEEDED)" | grep -qF "[$needed]"; then
  found=present
else
  found=absent
fi
if [ "$found" != "$expect" ]; then
  echo "$library: $needed is $found, expected $expect" >&2
  exit 1
fi
echo "$library: $needed $found"
