#!/usr/bin/env bash
# Qt's qtbase cross-built for 64-bit Windows from Debian's source package, with
# only the modules the program and its tests use, installed into the cache.
# A later run reuses it while the stamp matches these flags.
set -euo pipefail
source "$(dirname "$0")/comune.sh"

impronta=$(qt_impronta)
if [ -f "$QT_PREFISSO/.impronta" ] && [ "$(cat "$QT_PREFISSO/.impronta")" = "$impronta" ]; then
    echo "Qt $QT_VERSIONE for Windows: reused from $QT_PREFISSO"
    exit 0
fi

bash "$RADICE/tools/windows/compila-sqlite.sh"
sorgenti=$CACHE/sorgenti/qtbase
bash "$RADICE/tools/windows/scarica-sorgenti.sh" "$QT_PACCHETTO" "$QT_PACCHETTO_VERSIONE" \
    "$QT_DSC_SHA256" "$sorgenti"

lavoro=$CACHE/lavoro/qtbase
rm -rf "$lavoro" "$QT_PREFISSO"
# The host's moc, uic and rcc (same release) do the host steps of the build.
# Debian's "+dfsg" tree lacks wintab, so tablet events are off; SQLite is the
# static library built above.
cmake -S "$sorgenti" -B "$lavoro" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$QT_PREFISSO" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no \
    -DFEATURE_zstd=OFF -DFEATURE_glib=OFF -DFEATURE_icu=OFF \
    -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF \
    -DFEATURE_sql_ibase=OFF -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF \
    -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON \
    -DSQLite3_INCLUDE_DIR="$SQLITE_PREFISSO/include" \
    -DSQLite3_LIBRARY="$SQLITE_PREFISSO/lib/libsqlite3.a" \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF
cmake --build "$lavoro" -j "$JOBS"
cmake --install "$lavoro"

echo "$impronta" >"$QT_PREFISSO/.impronta"
rm -rf "$lavoro"
