#!/usr/bin/env bash
# Installs the VST3 plug-in into ~/.vst3 and the factory sound library into the Factory sound
# folder (~/Documents/Velmorashen/Korvanti/Korvanti Sounds/Factory, or below the documents
# folder named in ~/.config/user-dirs.dirs). A sound the user already has there is never
# replaced: only files that are absent are copied. The plug-in bundle is replaced whole.
#
# Usage: scripts/install.sh [--sounds-only] [--no-build]
#   --sounds-only  install the sound library only (scripts/run.sh does this)
#   --no-build     use what is built already instead of building first
# KORVANTI_BUILD_DIR names the build folder (default: build/ of this checkout).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KORVANTI_BUILD_DIR:-$root/build}"

sounds_only=0
do_build=1
for arg in "$@"; do
    case "$arg" in
        --sounds-only) sounds_only=1 ;;
        --no-build) do_build=0 ;;
        *) echo "Usage: scripts/install.sh [--sounds-only] [--no-build]" >&2; exit 2 ;;
    esac
done

if [ "$do_build" -eq 1 ]; then
    "$root/scripts/build.sh"
fi

# The documents folder as the program finds it: the first XDG_DOCUMENTS_DIR line of
# ~/.config/user-dirs.dirs that names an existing folder, else ~/Documents.
documents_folder() {
    local conf="$HOME/.config/user-dirs.dirs" line value
    if [ -r "$conf" ]; then
        while IFS= read -r line || [ -n "$line" ]; do
            line="${line#"${line%%[![:space:]]*}"}"
            case "$line" in XDG_DOCUMENTS_DIR*) ;; *) continue ;; esac
            case "$line" in *=*) ;; *) continue ;; esac
            value="${line//\$HOME/$HOME}"
            value="${value#*=}"
            value="${value#"${value%%[![:space:]]*}"}"
            value="${value%"${value##*[![:space:]]}"}"
            case "$value" in \"* | \'*) value="${value:1}" ;; esac
            case "$value" in *\" | *\') value="${value:0:${#value}-1}" ;; esac
            if [ -n "$value" ] && [ -d "$value" ]; then
                printf '%s\n' "$value"
                return
            fi
        done < "$conf"
    fi
    printf '%s\n' "$HOME/Documents"
}

install_sounds() {
    local source="$build/factory"
    if [ ! -f "$build/factory.stamp" ] || [ ! -d "$source" ]; then
        echo "The factory sound library is not built: run scripts/build.sh first." >&2
        exit 1
    fi

    local target
    target="$(documents_folder)/Velmorashen/Korvanti/Korvanti Sounds/Factory"
    mkdir -p "$target"

    local copied=0 kept=0 file relative destination staged
    while IFS= read -r -d '' file; do
        relative="${file#"$source"/}"
        destination="$target/$relative"
        if [ -e "$destination" ] || [ -L "$destination" ]; then
            kept=$((kept + 1))
            continue
        fi
        mkdir -p "$(dirname "$destination")"
        # Copied under a name the browser does not list, then moved into place without
        # replacing anything, so an interrupted install never leaves half a sound.
        staged="$(dirname "$destination")/.korvanti-install-$$"
        cp "$file" "$staged"
        mv -n "$staged" "$destination" 2> /dev/null || true
        if [ -e "$staged" ]; then
            rm -f "$staged"
            kept=$((kept + 1))
        else
            copied=$((copied + 1))
        fi
    done < <(find "$source" -type f -print0 | sort -z)

    echo "Factory sounds: $copied copied, $kept already there, in $target"
}

install_plugin() {
    local bundle=""
    for candidate in "$build/Korvanti_artefacts/Release/VST3/Korvanti.vst3" "$build"/Korvanti_artefacts/*/VST3/Korvanti.vst3; do
        if [ -d "$candidate" ]; then bundle="$candidate"; break; fi
    done
    if [ -z "$bundle" ]; then
        echo "The VST3 plug-in is not built: run scripts/build.sh first." >&2
        exit 1
    fi

    local folder="$HOME/.vst3" target="$HOME/.vst3/Korvanti.vst3"
    if [ -L "$target" ]; then
        echo "Plug-in: $target is a link of your own; left as it is."
        return
    fi
    mkdir -p "$folder"
    # The new bundle is assembled beside the old one and swapped in, so a host never finds
    # half a plug-in.
    local staged old
    staged="$(mktemp -d "$folder/.korvanti-install-XXXXXX")"
    chmod 755 "$staged"
    cp -R "$bundle/." "$staged/"
    if [ -e "$target" ]; then
        old="$staged.old"
        mv "$target" "$old"
        mv "$staged" "$target"
        rm -rf "$old"
    else
        mv "$staged" "$target"
    fi
    echo "Plug-in: $target"
}

install_sounds
if [ "$sounds_only" -eq 0 ]; then
    install_plugin
fi
