#!/usr/bin/env bash
# Exits 0 when this machine runs 32-bit x86 programs, 1 when it cannot (a
# kernel without IA32 emulation answers "Exec format error"). It assembles and
# runs a static i386 program of three instructions, so the answer is the
# kernel's own. Needs binutils (as, ld).
set -euo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/orvel-x86.XXXXXX")
trap 'rm -rf "$dir"' EXIT
printf '.globl _start\n_start:\n movl $1, %%eax\n movl $42, %%ebx\n int $0x80\n' >"$dir/exit.s"
as --32 "$dir/exit.s" -o "$dir/exit.o"
ld -m elf_i386 -static "$dir/exit.o" -o "$dir/exit"
status=0
"$dir/exit" 2>/dev/null || status=$?
[ "$status" -eq 42 ]
