#!/bin/sh
# One file of the include check (check_includes.cmake):
#   compile_alone.sh <stamp> <file> <compiler> <flags...>
# Compiles the file with -fsyntax-only, writes its dependencies beside the
# stamp and touches the stamp when it compiles; shows the start of the
# compiler's report when it does not.
stamp=$1 file=$2
shift 2
rm -f "$stamp"
if "$@" -fsyntax-only -MMD -MT "$stamp" -MF "$stamp.d" "$file" >"$stamp.log" 2>&1; then
    cat "$stamp.log"
    touch "$stamp"
else
    head -n 25 "$stamp.log"
    echo "(the whole report: $stamp.log)"
    exit 1
fi
