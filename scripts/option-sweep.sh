#!/usr/bin/env bash
# Runs every data set of docs/control.md with each of its values on the
# examples it fits, alone and with each flow driver (the default, F 68 1,
# F 68 3, F 68 4, F 170 1, F 328 1, F 152 2), under the sanitizer build
# (clang, AddressSanitizer and UndefinedBehaviorSanitizer, as scripts/test.sh
# builds it in build-sanitize/), each flow run until it converges (at most
# 6 000 iterations, so that it writes its result and moves its surface), each
# sediment loop two steps, with run letter H added (the grid file), each run
# stopped after a timeout, and sorts every run: converged or finished soundly;
# warned (a warning the example does not give under the same driver without
# the data set); finished, wrong answer (status 0 or 1 with a figure outside
# the bounds of scripts/sweep_answer.py: a cross-section that does not carry
# the inflow, the centre column of a straight channel off the log law, a field
# that differs from the example's without an option that changes only how it
# is computed, a sediment step balance or bed change that does not close, no
# result file); computed nothing (status 0 or 1 without an iteration or a
# step); refused at reading, with its cause; failed before the work (after the
# grid, before the first iteration or step); failed after the work (a status
# other than 0 and 1 after the first iteration or step, or results left under
# .run names); crash, hang or sanitizer report. scripts/option_sweep.py says how the values
# and the examples of each data set are chosen.
#
# Each data set also runs in the context bases where it acts (BASES of
# scripts/option_sweep.py: a transient flow, components, a multi-layer bed, a
# transient surface, a moving surface, a sub-bed block, slides, the trench
# with both banks raised, vegetation, wind, Coriolis, dredging), which add their answer checks (a transient flow
# approaches its steady field without flipping and carries the inflow at every
# written step, a component front advances and its mass closes, every size of
# a layered bed keeps its grains, vegetation slows its zone, a source changes
# the field, a moving surface has moved and settled; bounds of 1 %). The
# engineer's checks hold where they apply (bounds in scripts/sweep_answer.py):
# the channel, the rough channel and the flume keep their mirror symmetry
# (levels 1 mm, velocities 0.5 % of the largest speed); the dredged trench and
# its bases with a mirrored bed keep the bed mirrored after letter S (1e-5 m); the flume runs at its
# normal depth 0.486 m (1 %); a transient run from rest stays within 2 % of the
# main driver's on its own control at the same written step (beyond their
# steady difference), and a run of the main driver itself does not start at its
# steady field (2 %); a flow that F 20 runs again ends where its first run
# ended (2 %); a
# component holds what came in less what left (3 %) and its front stands at
# U t (10 %) at every written step, under every driver; every interval of
# P 9 and P 10 writes its file; dredging takes the volume above its level (5 %)
# and stops there; one grain size changes the bed in the first step under
# F 37 3 as under F 37 2 (10 %); a method option gives the same bed change
# (0.5 %). A data set whose result equals its baseline's (1e-8) while no
# warning names it is sorted as "changes nothing, says nothing". Which
# bases a data set needs comes from one table there (--list-bases prints it,
# with the reason of a data set without a base); --bases picks bases
# (all, none, or names), --bases-only runs only the runs in bases.
#
#   scripts/option-sweep.sh OUTDIR [-P N] [--release] [--only 'F 68,F 130'] [--list] ...
#
# OUTDIR gets bases.tsv (each data set's context bases, or why it has none),
# table.tsv (one line per run: data set, value, example, driver,
# class, status, stage, last error line, the figures of the checks), table.md,
# fields/ (the baselines' velocity fields), summary.md (the counts per class,
# the wrong answers and the runs that computed nothing with their figures,
# the failures grouped by data set and message with the end of boogie and
# the top frames of the first run of each, every failed, crashed and
# sanitizer row with its log) and logs/ (the control file, the figures, the
# end of boogie and stderr of every run in those classes).
# A second call with the same OUTDIR runs only what is not in its table yet.
# --release runs the Release engine of build/ instead (no sanitizers, about
# twice as fast). The other options go to scripts/option_sweep.py (-h lists
# them: -P N runs at a time, --timeout, --only, --bases, --bases-only, --list-bases, --driver-values,
# --examples-per-dataset, --values-per-dataset, --all-values, --redo CLASSES,
# --summary-only). The status is 1 when a run failed before or after the
# work, crashed, finished with a wrong answer, changed nothing and said
# nothing, or computed nothing.
# CI does not run it.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/option-sweep.sh OUTDIR [-P N] [--release] [option_sweep.py options]}
shift
release=0
args=()
for a in "$@"; do
  if [ "$a" = "--release" ]; then release=1; else args+=("$a"); fi
done

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_DEPEND=1
fi
jobs=${BUILD_JOBS:-$(nproc)}
# The row printer of the data sets (tools/datasets.cpp) comes from the Release build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
targets=(tovak_datasets)
[ "$release" = 1 ] && targets+=(tovak)
cmake --build build -j"$jobs" --target "${targets[@]}" >/dev/null
if [ "$release" = 1 ]; then
  engine=build/tovak
  sanitize=()
else
  cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O2" -DTOVAK_SANITIZE=ON "${launcher[@]}" >/dev/null
  cmake --build build-sanitize -j"$jobs" --target tovak >/dev/null
  engine=build-sanitize/tovak
  sanitize=(--sanitize)
fi
exec python3 scripts/option_sweep.py "$out" --engine "$engine" --datasets-tool build/tovak_datasets \
  "${sanitize[@]}" "${args[@]}"
