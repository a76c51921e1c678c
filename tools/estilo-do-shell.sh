#!/usr/bin/env bash
# The shell's C++ checks. Always: clang-format over every source of src/, tests/, fuzz/, bench/ and
# tools/ (no rewrite; any difference fails). With --tidy: clang-tidy over src/'s translation units
# in the build's compile database (its headers through .clang-tidy's filter).
# Usage: tools/estilo-do-shell.sh [--tidy] <build folder with compile_commands.json>
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=0
if [[ "${1:-}" == "--tidy" ]]; then
  tidy=1
  shift
fi
build="${1:?uso: estilo-do-shell.sh [--tidy] <pasta do build>}"

mapfile -d '' fontes < <(git ls-files -z --cached --others --exclude-standard -- \
  'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'fuzz/*.cpp' 'bench/*.cpp' 'tools/*.cpp' 'tools/*.hpp')
clang-format --dry-run --Werror "${fontes[@]}"
echo "[vorlane] clang-format: ${#fontes[@]} arquivos sem diferença"

((tidy)) || exit 0
# Only src/: the checks are about the shell, not its tests, fakes or third-party code. One file per core.
inicio=$SECONDS
if ! run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$(pwd)/src/" >"$build/clang-tidy.log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E 'error:' | sort -u | head -n 60
  echo "[vorlane] clang-tidy encontrou problemas (registro completo em $build/clang-tidy.log)"
  exit 1
fi
echo "[vorlane] clang-tidy: nenhum problema ($((SECONDS - inicio)) s)"
