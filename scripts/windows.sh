#!/usr/bin/env bash
# Cross-builds tressaline.exe and tressaline-copy.exe for 64-bit Windows on Debian 12, packs
# them with what they need into a zip, and runs the tests that build for Windows under Wine.
#
# Qt Core, Gui, Widgets and Test for Windows are built once from Debian's own qt6-base source
# (the version of the Qt the machine has, whose moc and rcc the cross build uses) into a
# cache folder outside the checkout, and reused when present: TRESSALINE_WINDOWS_CACHE, by
# default ~/.cache/tressaline-windows.
#
# Usage: windows.sh [--no-tests]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${TRESSALINE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tressaline-windows}"
build="$root/build-windows"
run_tests=1
[ "${1:-}" = "--no-tests" ] && run_tests=0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

install_packages() {
    local packages=(cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev
                    g++-mingw-w64-x86-64-posix wine wine64 zip libxxhash-dev fonts-liberation2)
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# apt-get source needs the archive's source entries; a machine set up for binaries alone has
# none, so the same archive is added for sources.
add_source_entries() {
    apt-cache showsrc qt6-base >/dev/null 2>&1 && return
    echo "Adding the Debian archive's source packages to apt's sources"
    $sudo tee /etc/apt/sources.list.d/tressaline-sources.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

# The source of the Qt the machine runs, so that its moc and rcc match the libraries built.
host_qt_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev
}

# Debian's own patches are for its Linux builds; the upstream source is built as released.
unpack_qt_source() {
    local debian_version="$1" source="$2"
    [ -f "$source/configure" ] && return
    mkdir -p "$cache/download"
    (cd "$cache/download" && apt-get source --download-only -qq "qt6-base=$debian_version")
    rm -rf "$source"
    # dpkg-source puts its copy of the tarballs beside the folder it unpacks into.
    mkdir -p "$(dirname "$source")"
    dpkg-source -x --skip-patches "$cache/download/qt6-base_${debian_version#*:}.dsc" "$source" >/dev/null
    leave_out_tablet_input "$source"
}

# Debian's source leaves out the tablet vendor's header that the Windows platform plugin's
# tablet input needs; the plugin is built without it (pens still work as pointers).
leave_out_tablet_input() {
    local plugins="$1/src/plugins/platforms"
    sed -i 's/QT_CONFIG(tabletevent)/0/' "$plugins"/windows/qwindowscontext.cpp \
        "$plugins"/windows/qwindowspointerhandler.cpp "$plugins"/windows/qwindowspointerhandler.h
    sed -i 's/CONDITION QT_FEATURE_tabletevent/CONDITION FALSE/' \
        "$plugins"/windows/CMakeLists.txt "$plugins"/direct2d/CMakeLists.txt
}

# Only what the program uses: no OpenGL, D-Bus, ICU, SQL, network, printing or XML. The bundled
# libraries stand in for those a Windows machine does not have.
configure_qt() {
    local source="$1" prefix="$2" qt_build="$3"
    mkdir -p "$qt_build"
    (cd "$qt_build" && "$source/configure" -prefix "$prefix" \
        -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
        -qt-host-path /usr -release -shared -opensource -confirm-license \
        -nomake tests -nomake examples -no-opengl -no-dbus -no-icu -no-zstd \
        -qt-pcre -qt-zlib -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype -qt-doubleconversion \
        -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-xml \
        -no-feature-concurrent \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
}

build_qt() {
    local debian_version upstream prefix source qt_build
    debian_version="$(host_qt_version)"
    upstream="${debian_version%%+*}"
    upstream="${upstream#*:}"
    prefix="$cache/qt-$upstream-mingw"
    qt="$prefix"
    [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ] && return
    echo "Building Qt $upstream for Windows into $prefix (once; about twenty minutes on two cores)"
    source="$cache/src/qtbase-$upstream"
    qt_build="$cache/qt-build"
    # Kept in the cache: the installed Qt names the toolchain it was built with.
    cmp -s "$root/cmake/toolchains/mingw-w64-x86_64.cmake" "$cache/mingw-w64-x86_64.cmake" ||
        cp "$root/cmake/toolchains/mingw-w64-x86_64.cmake" "$cache/mingw-w64-x86_64.cmake"
    unpack_qt_source "$debian_version" "$source"
    [ -f "$qt_build/build.ninja" ] || configure_qt "$source" "$prefix" "$qt_build"
    cmake --build "$qt_build" --parallel
    cmake --install "$qt_build"
}

# No Windows build of the hash library is packaged; its header, compiled in, is the library.
xxhash_header() {
    mkdir -p "$cache/xxhash"
    cmp -s /usr/include/xxhash.h "$cache/xxhash/xxhash.h" || cp /usr/include/xxhash.h "$cache/xxhash/"
}

# The MinGW-w64 runtime the programs link against.
runtime_libraries() {
    x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll
    x86_64-w64-mingw32-g++-posix -print-file-name=libgcc_s_seh-1.dll
    echo /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll
}

build_program() {
    "$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTRESSALINE_BENCHMARKS=OFF -DXXHASH_INCLUDE_DIR="$cache/xxhash" \
        -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
    cmake --build "$build" --target tressaline tressaline-copy
}

# Everything the two programs need beside them: Qt's libraries, the Windows platform plugin
# and style, the reader of the pointer file's format, the compiler's runtime, the program's
# shipped files and its licence.
package_zip() {
    local dist="$build/dist/tressaline"
    rm -rf "$build/dist"
    mkdir -p "$dist/platforms" "$dist/styles" "$dist/imageformats"
    cp "$build/tressaline.exe" "$build/tressaline-copy.exe" "$dist/"
    cp -r "$root/resources/." "$dist/"
    # The licence goes with the programs, as it asks.
    cp "$root/LICENSE" "$dist/LICENSE.txt"
    cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$dist/"
    cp "$qt/plugins/platforms/qwindows.dll" "$dist/platforms/"
    cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dist/styles/"
    cp "$qt/plugins/imageformats/qico.dll" "$dist/imageformats/"
    runtime_libraries | xargs cp -t "$dist/"
    (cd "$build/dist" && zip -qr ../tressaline-windows.zip tressaline)
    echo "Built $build/tressaline-windows.zip"
}

# Wine links the Windows user's Desktop, Documents and other folders to the Linux home folder;
# the tests' prefix gets folders of its own instead, so that nothing a test does to them
# reaches the user's files.
keep_wine_away_from_home() {
    wineboot --init >/dev/null 2>&1
    local link
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$link" ]; then
            rm "$link"
            mkdir "$link"
        fi
    done
}

# Wine has none of Windows' own fonts: the window's Arial, and the serif and fixed faces of
# dialogs and reports, are drawn in the Liberation faces of the same measures, as Linux
# draws them, so that captions fit as they do on Windows.
give_wine_windows_fonts() {
    local font
    for font in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" "Courier New=Liberation Mono"; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${font%%=*}" /d "${font#*=}" /f >/dev/null 2>&1
    done
}

# Wine reaches \\SERVER\SHARE through the folder dosdevices/unc/SERVER/SHARE of its prefix:
# a share of the build's own, emptied for each run, stands for a network destination.
make_test_share() {
    local share="$build/test-share"
    rm -rf "$share"
    mkdir -p "$share" "$WINEPREFIX/dosdevices/unc/tressaline-test"
    ln -sfn "$share" "$WINEPREFIX/dosdevices/unc/tressaline-test/share"
    export TRESSALINE_TEST_SHARE='\\tressaline-test\share'
}

# Wine finds the libraries through WINEPATH; its own settings live in the cache.
run_tests() {
    cmake --build "$build"
    export WINEPREFIX="$cache/wine" WINEDEBUG=-all
    keep_wine_away_from_home
    give_wine_windows_fonts
    make_test_share
    local folders=()
    while read -r folder; do
        folders+=("$(winepath -w "$folder")")
    done < <({ echo "$qt/bin"; runtime_libraries | xargs -n1 dirname; } | sort -u)
    WINEPATH="$(IFS=';'; echo "${folders[*]}")" ctest --test-dir "$build" --output-on-failure
}

install_packages
add_source_entries
mkdir -p "$cache"
build_qt
xxhash_header
build_program
package_zip
if ((run_tests)); then
    run_tests
fi
