#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a Linux desktop reads from it.
#   InstalledTree.sh layout   BUILD_DIR   every file in its place, the pieces naming each other correctly
#   InstalledTree.sh validate BUILD_DIR   the desktop entry and the metainfo pass the desktop's own validators
#   InstalledTree.sh package  BUILD_DIR   the Debian package holds the same files and names its dependencies
set -euo pipefail

mode=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
# The desktop's cache tools note that a temporary prefix is not among the folders desktops search.
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    exit 1
}

# What the build installs, relative to the prefix.
expected=(
    bin/mirval
    share/applications/mirval.desktop
    share/mime/packages/mirval.xml
    share/metainfo/ru.mirval.mirval.metainfo.xml
    share/icons/hicolor/scalable/apps/mirval.svg
)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/mirval.png")
done
wanted=$(printf '%s\n' "${expected[@]}" | sort)

# The files under DIR, relative to it, less the caches that the desktop's tools build from the installed files.
files_without_caches() {
    (cd "$1" && find . -type f -printf '%P\n') |
        awk '!(/^share\/mime\// && !/^share\/mime\/packages\//) && $0 != "share/applications/mimeinfo.cache"' | sort
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The width and height of a PNG, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

# The value of KEY in the desktop entry.
entry() {
    sed -n "s/^$1=//p" "$prefix/share/applications/mirval.desktop"
}

case $mode in
layout)
    installed=$(files_without_caches "$prefix")
    if [ "$installed" != "$wanted" ]; then
        fail "installed files differ from the expected ones:"
        diff <(echo "$wanted") <(echo "$installed") || true
    fi
    # A staged install, as a package is built, leaves the caches to the system.
    DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null
    staged=$(cd "$work/stage/usr" && find . -type f -printf '%P\n' | sort)
    [ "$staged" = "$wanted" ] || fail "a staged install differs: $(diff <(echo "$wanted") <(echo "$staged"))"

    [ -x "$prefix/bin/mirval" ] || fail "bin/mirval is not executable"
    for size in 16 32 48 64 128 256; do
        png=$prefix/share/icons/hicolor/${size}x${size}/apps/mirval.png
        [ -f "$png" ] || continue
        [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
        [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png"), not ${size}x${size}"
    done

    # The menu entry starts the installed program with the chosen file and shows the installed icon.
    [ "$(entry Exec)" = "mirval %f" ] || fail "Exec is '$(entry Exec)'"
    [ -x "$prefix/bin/$(entry Exec | cut -d' ' -f1)" ] || fail "Exec names no installed program"
    [ "$(entry Icon)" = mirval ] || fail "Icon is '$(entry Icon)'"

    # The list type: registered for *.zmb, and the menu entry is the program that opens it.
    type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefix/share/mime/packages/mirval.xml")
    [ "$(entry MimeType)" = "$type;" ] || fail "MimeType '$(entry MimeType)' is not the installed type '$type'"
    # Installed straight into the prefix, the desktop knows the type and its program at once.
    grep -qx "50:$type:\*.zmb" "$prefix/share/mime/globs2" || fail "*.zmb is not registered as $type"
    grep -qx "$type=mirval.desktop;" "$prefix/share/applications/mimeinfo.cache" ||
        fail "mirval.desktop is not the program for $type"

    # Software centres find the menu entry and the program through the metainfo.
    metainfo=$prefix/share/metainfo/ru.mirval.mirval.metainfo.xml
    grep -q '<launchable type="desktop-id">mirval.desktop</launchable>' "$metainfo" || fail "metainfo launches no mirval.desktop"
    grep -q '<binary>mirval</binary>' "$metainfo" || fail "metainfo provides no mirval"
    grep -q '<release version="2.2"' "$metainfo" || fail "metainfo has no release 2.2"
    ;;
validate)
    desktop-file-validate "$prefix/share/applications/mirval.desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net "$prefix/share/metainfo/ru.mirval.mirval.metainfo.xml" || fail "appstreamcli validate"
    appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
    ;;
package)
    (cd "$build" && cpack -G DEB -B "$work/package" >"$work/log" 2>&1) || fail "cpack: $(cat "$work/log")"
    deb=$work/package/mirval_2.2_$(dpkg --print-architecture).deb
    if [ ! -f "$deb" ]; then
        fail "no package $deb"
    else
        [ "$(dpkg-deb -f "$deb" Package)" = mirval ] || fail "package name"
        [ "$(dpkg-deb -f "$deb" Version)" = 2.2 ] || fail "package version"
        depends=$(dpkg-deb -f "$deb" Depends)
        # From the libraries the program links, and the two it needs without linking them.
        for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6 fonts-liberation2 \
            qt6-translations-l10n; do
            [[ ", $depends," == *", $dependency"[\ ,]* ]] || fail "Depends lacks $dependency: $depends"
        done
        files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
        in_package=$(sed 's|^|./usr/|' <<<"$wanted")
        [ "$files" = "$in_package" ] || fail "package files differ: $(diff <(echo "$in_package") <(echo "$files"))"
    fi
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all checks passed"
